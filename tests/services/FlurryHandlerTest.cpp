/*
 * Runs FlurryHandler inside a test launch and reads back what the Analytics service recorded. The
 * usual order is to add the handler, advance a frame so that the agent starts, and then call the
 * handler's event methods. Start-up sends records of its own, so later tests note the size of
 * sent() first and look only at what follows. Start and completion events leave markers in Prefs
 * that stop a repeat for the same level, while failures leave none. The markers last as long as
 * the data directory, which one test shows with two launches on the same directory.
 */
#include "services/FlurryHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/FieldTraits.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/device/Analytics.h"
#include "platform/prefs/Prefs.h"
#include "SocialLaunch.h"
#include "support/Process.h"

namespace {
using engine::Analytics;
using engine::AnalyticsEvent;
using engine::LogCapture;
using socialtest::Launch;

// Names stay in the order sent. The end of a timed event is a record of its own and gets an entry
// too.
std::vector<std::string> names(const Analytics& a) {
    std::vector<std::string> out;
    for (const AnalyticsEvent& e : a.sent()) out.push_back(e.name);
    return out;
}

long count(const std::vector<std::string>& v, const std::string& name) { return std::count(v.begin(), v.end(), name); }

TEST(FlurryHandlerTest, StartUpBuildsTheAgentAndSendsBothStartUpEventsWithEveryStatusLogged) {
    Launch launch;
    // The capture has to exist before the handler is added, or the version and status lines
    // written at start-up would be missed.
    LogCapture log;
    launch.add<FlurryHandler>();
    launch.driver->advanceFrames(1);
    Analytics& a = launch.world->service<Analytics>();
    ASSERT_TRUE(a.started());
    EXPECT_TRUE(a.capturesCrashes());
    EXPECT_TRUE(a.logEnabled());
    EXPECT_EQ(a.logLevel(), engine::AnalyticsLogLevel::verbose);
    EXPECT_TRUE(a.reportsLocation());
    EXPECT_TRUE(log.contains("AgentVersion: " + a.agentVersion()));
    EXPECT_TRUE(log.contains("ReleaseVersion: " + a.releaseVersion()));

    // Two start-up events make three records, because ending the timed event is recorded
    // separately.
    ASSERT_EQ(a.sent().size(), 3u);
    EXPECT_EQ(a.sent()[0].name, "GameLaunch");
    EXPECT_EQ(a.sent()[0].kind, AnalyticsEvent::Kind::event);
    EXPECT_EQ(a.sent()[1].name, "GameLaunchRegistered");
    EXPECT_EQ(a.sent()[1].kind, AnalyticsEvent::Kind::timedEvent);
    EXPECT_EQ(a.sent()[1].parameters,
              (std::vector<std::pair<std::string, std::string>>{{"Author", "Flurry"}, {"Status", "Registered"}}));
    EXPECT_EQ(a.sent()[2].kind, AnalyticsEvent::Kind::timedEventEnd) << "the timed start-up event is ended at once";
    size_t statuses = 0;
    // Each comparison adds 1 when the line holds the status text and 0 otherwise. Three matches
    // mean one logged status for each record.
    for (const engine::LogLine& l : log.lines()) statuses += l.text.find(": recorded") != std::string::npos;
    EXPECT_EQ(statuses, 3u);
    EXPECT_FALSE(log.contains(engine::Settings::current().getString("analytics.api_key"))) << "the key was logged";
}

// A start stores the level under "Level" plus its number, and a completion does so under "LC" plus
// its number. Sending the start of level 4 twice therefore gives one "4-Start" and Level4 = 4,
// while two failures give two "4-Fail" and no key.
TEST(FlurryHandlerTest, PageEventsFollowTheirOncePerLevelMarkers) {
    struct Case {
        const char* what;
        std::vector<std::pair<PageType, int>> events;
        std::vector<std::string> sent;
        std::vector<std::pair<std::string, int>> keys;  // value -1: absent
    };
    const std::vector<Case> cases = {
        {"start of level 4 twice", {{PageType::InGame, 4}, {PageType::InGame, 4}}, {"4-Start"}, {{"Level4", 4}}},
        {"failure of level 4 twice", {{PageType::LF, 4}, {PageType::LF, 4}}, {"4-Fail", "4-Fail"}, {{"Level4", -1}}},
        {"completion of level 4 twice", {{PageType::LC, 4}, {PageType::LC, 4}}, {"4-Complete"}, {{"LC4", 4}}},
        {"two levels", {{PageType::InGame, 4}, {PageType::InGame, 12}}, {"4-Start", "12-Start"}, {{"Level12", 12}}},
        {"start and completion share no marker",
         {{PageType::InGame, 7}, {PageType::LC, 7}, {PageType::InGame, 7}},
         {"7-Start", "7-Complete"},
         {{"Level7", 7}, {"LC7", 7}}},
        {"other pages", {{PageType::Menu, 4}, {PageType::PreLF, 4}, {PageType::LCPage, 4}}, {}, {{"Level4", -1}, {"LC4", -1}}},
    };
    for (const Case& c : cases) {
        // Each row needs a launch without earlier markers: the second row expects Level4 to be
        // absent although the first row stored it.
        Launch launch;
        FlurryHandler& h = launch.add<FlurryHandler>();
        launch.driver->advanceFrames(1);
        Analytics& a = launch.world->service<Analytics>();
        const size_t before = a.sent().size();
        LogCapture log;
        for (auto [page, level] : c.events) h.SetGameAnalyticsEvent(page, level, 999);
        std::vector<std::string> sent = names(a);
        // Drops the start-up records. With three of them before the calls, the first three names
        // go and only the row's own events are compared.
        sent.erase(sent.begin(), sent.begin() + long(before));
        EXPECT_EQ(sent, c.sent) << c.what;
        for (auto [key, value] : c.keys) {
            if (value < 0) EXPECT_FALSE(engine::Prefs::hasKey(key)) << c.what << ": " << key;
            else EXPECT_EQ(engine::Prefs::getInt(key, -1), value) << c.what << ": " << key;
        }
        // The call is logged whether or not it sends anything: the row of other pages expects this
        // line for Menu although its list of sent events is empty.
        EXPECT_TRUE(log.contains("-------------- SetGameAnalyticsEvent pagetype=" +
                                 std::string(engine::FieldTraits<PageType>::toText(c.events[0].first))))
            << c.what;
    }
}

TEST(FlurryHandlerTest, TheMarkersHoldAcrossARestartAndTheLogKeepsBothLaunches) {
    testsupport::TempDir dir;
    // Each pass destroys its launch before the next one opens the same directory, and the file is
    // read only after both have ended. The second pass finds the markers for level 4, so start and
    // completion stay at one line each while failure reaches two.
    for (int run = 0; run < 2; ++run) {
        Launch launch(dir.path());
        FlurryHandler& h = launch.add<FlurryHandler>();
        launch.driver->advanceFrames(1);
        h.SetGameAnalyticsEvent(PageType::InGame, 4, 0);
        h.SetGameAnalyticsEvent(PageType::LC, 4, 0);
        h.SetGameAnalyticsEvent(PageType::LF, 4, 0);
        h.SetCloseAppEvent();
    }
    std::vector<std::string> lines;
    std::ifstream in(dir.path() / Analytics::kFileName);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // The closing quote is part of the search, so counting "GameLaunch" does not also count
    // "GameLaunchRegistered".
    auto lineCount = [&](const std::string& name) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find("\"name\":\"" + name + "\"") != std::string::npos; });
    };
    EXPECT_EQ(lineCount("GameLaunch"), 2);
    EXPECT_EQ(lineCount("4-Start"), 1);
    EXPECT_EQ(lineCount("4-Complete"), 1);
    EXPECT_EQ(lineCount("4-Fail"), 2);
    EXPECT_EQ(lineCount("CloseApp"), 2);
}

TEST(FlurryHandlerTest, ClosingIsAnEventAndAdsAreNot) {
    Launch launch;
    FlurryHandler& h = launch.add<FlurryHandler>();
    launch.driver->advanceFrames(1);
    Analytics& a = launch.world->service<Analytics>();
    // The baseline is taken after start-up, so the ad call must leave the number unchanged and the
    // close must raise it by exactly one.
    const size_t before = a.sent().size();
    h.SetGameAnalyticsAdEvent("interstitial");
    EXPECT_EQ(a.sent().size(), before);
    h.SetCloseAppEvent();
    ASSERT_EQ(a.sent().size(), before + 1);
    EXPECT_EQ(a.sent().back().name, "CloseApp");
}

TEST(FlurryHandlerTest, APageEventBeforeTheFirstRunStartsTheAgentFirst) {
    Launch launch;
    FlurryHandler& h = launch.add<FlurryHandler>();
    // No frame has run yet, so this call has to start the agent itself. The two frames that follow
    // give the ordinary start-up its chance to send GameLaunch again, which the count of 1 rules
    // out. The level's start must also still be the last record after them.
    h.SetGameAnalyticsEvent(PageType::InGame, 2, 0);
    launch.driver->advanceFrames(2);
    const std::vector<std::string> sent = names(launch.world->service<Analytics>());
    EXPECT_EQ(count(sent, "GameLaunch"), 1) << "started twice, or not at all";
    EXPECT_EQ(sent.back(), "2-Start");
}

}  // namespace
