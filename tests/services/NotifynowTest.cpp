/*
 * Starts launches with a Notifynow component and reads back what the LocalNotifications service
 * has scheduled. The helper launchWith runs one whole launch on a directory and returns copies of
 * the result, so two calls on the same directory act as a first and a second launch. Two Prefs
 * keys carry the state between them: the index counts how many texts have been scheduled, and the
 * stop key is set once all of them have been. With the stop key set, the next launch leaves the
 * schedule alone; without it, the old notifications are cancelled first.
 */
#include "services/Notifynow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/device/LocalNotifications.h"
#include "platform/prefs/Prefs.h"
#include "SocialLaunch.h"
#include "support/Process.h"

namespace {
using engine::LocalNotification;
using engine::LocalNotifications;
using engine::Prefs;
using socialtest::Launch;
using Texts = std::vector<std::string>;

std::vector<int> hours(const std::vector<LocalNotification>& all) {
    std::vector<int> out;
    // The cast drops any part of an hour, so only whole hours are compared.
    for (const LocalNotification& n : all) out.push_back(int(std::chrono::duration_cast<std::chrono::hours>(n.delay).count()));
    return out;
}

std::vector<std::string> messages(const std::vector<LocalNotification>& all) {
    std::vector<std::string> out;
    for (const LocalNotification& n : all) out.push_back(n.message);
    return out;
}

// A launch on `dir` with these scene values; what is scheduled afterwards.
struct Outcome {
    std::vector<LocalNotification> scheduled;
    // Whether a key exists is kept apart from its value, so a test can tell a key never written
    // from a stored number.
    bool hasIndex, hasStop;
    int index, stop;
};

// Passing no delays keeps the component's own list. The outcome is copied out before the launch is
// destroyed on return, so the next call can open the same directory.
Outcome launchWith(const std::filesystem::path& dir, const Texts& texts, const std::vector<int>* delays = nullptr) {
    Launch launch(dir);
    launch.add<Notifynow>([&](Notifynow& n) {
        n.Allnotificaiontexts = texts;
        if (delays) n.AllTimervalueinhrs = *delays;
    });
    launch.driver->advanceFrames(1);
    return {launch.world->service<LocalNotifications>().scheduled(), Prefs::hasKey(Notifynow::kIndexKey),
            Prefs::hasKey(Notifynow::kStopKey), Prefs::getInt(Notifynow::kIndexKey), Prefs::getInt(Notifynow::kStopKey)};
}

// Text i goes with delay i, so three texts take the first three delays: 3, 24 and 48 hours. Each
// message gains a leading space.
TEST(NotifynowTest, TheFirstLaunchSchedulesEveryTextAtItsDelayAndTheSecondLeavesThem) {
    testsupport::TempDir dir;
    const Texts texts = {"one", "two", "three"};
    const Outcome first = launchWith(dir.path(), texts);
    EXPECT_EQ(hours(first.scheduled), (std::vector<int>{3, 24, 48}));
    EXPECT_EQ(messages(first.scheduled), (Texts{" one", " two", " three"}));
    EXPECT_EQ(first.index, 3);
    EXPECT_EQ(first.stop, 1);

    const Outcome second = launchWith(dir.path(), texts);
    ASSERT_EQ(second.scheduled.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Identifiers come from a random generator, so an unchanged identifier together with an
        // unchanged time shows that the entry was kept and not made again.
        EXPECT_EQ(second.scheduled[i].id, first.scheduled[i].id) << "rescheduled on the second launch";
        EXPECT_EQ(second.scheduled[i].scheduledAt, first.scheduled[i].scheduledAt);
    }
    EXPECT_EQ(second.index, 3);
}

TEST(NotifynowTest, EveryNotificationCarriesTheFixedPresentation) {
    Launch launch;
    // No frame is advanced here, so scheduling must already be done when add returns.
    launch.add<Notifynow>([](Notifynow& n) { n.Allnotificaiontexts = {"Come back"}; });
    const std::vector<LocalNotification> all = launch.world->service<LocalNotifications>().scheduled();
    ASSERT_EQ(all.size(), 1u);
    const LocalNotification& n = all[0];
    EXPECT_EQ(n.title, engine::Settings::current().getString("game.product_name"));
    EXPECT_EQ(n.message, " Come back");
    EXPECT_TRUE(n.sound && n.vibrate && n.lights);
    EXPECT_EQ(n.ticker, "Ticker");
    EXPECT_EQ(n.largeIcon, "app_icon");
    EXPECT_FALSE(n.smallIcon.empty());
    EXPECT_FLOAT_EQ(n.smallIconColor.x, 0);
    EXPECT_FLOAT_EQ(n.smallIconColor.y, 0.5f);
    EXPECT_FLOAT_EQ(n.smallIconColor.z, 0);
    EXPECT_GE(n.id, 0);
}

TEST(NotifynowTest, NoTextsCancelsWhatWasScheduledAndSetsNoKey) {
    testsupport::TempDir dir;
    {
        // The inner block ends this launch before the next one opens the directory. Its
        // notification must be carried over by the directory for the later launch to have
        // something to cancel.
        Launch earlier(dir.path());
        LocalNotification old;
        old.id = 42;
        old.delay = std::chrono::hours(5);
        ASSERT_TRUE(earlier.world->service<LocalNotifications>().schedule(old));
    }
    const Outcome o = launchWith(dir.path(), {});
    EXPECT_TRUE(o.scheduled.empty());
    EXPECT_FALSE(o.hasIndex);
    EXPECT_FALSE(o.hasStop);
}

// With four texts and two delays, scheduling ends at index 2. Two texts are still left over, so
// the stop key is not set.
TEST(NotifynowTest, MoreTextsThanDelaysSchedulesOnePerDelayAndNeverStops) {
    testsupport::TempDir dir;
    const std::vector<int> delays = {3, 24};
    const Texts texts = {"a", "b", "c", "d"};
    const Outcome first = launchWith(dir.path(), texts, &delays);
    EXPECT_EQ(hours(first.scheduled), (std::vector<int>{3, 24}));
    EXPECT_EQ(first.index, 2);
    EXPECT_FALSE(first.hasStop);

    // The next launch cancels them and, the index standing at the number of
    // delays, schedules nothing.
    const Outcome second = launchWith(dir.path(), texts, &delays);
    EXPECT_TRUE(second.scheduled.empty());
    EXPECT_EQ(second.index, 2);
    EXPECT_FALSE(second.hasStop);
}

TEST(NotifynowTest, IdentifiersComeFromTheGamesSeededGenerator) {
    auto ids = [](uint64_t seed) {
        // Seeding comes before the launch because the identifiers are drawn while the component is
        // being added.
        engine::Random::seed(seed);
        Launch launch;
        launch.add<Notifynow>([](Notifynow& n) { n.Allnotificaiontexts = {"a", "b", "c", "d", "e"}; });
        std::vector<int> out;
        for (const LocalNotification& n : launch.world->service<LocalNotifications>().scheduled()) out.push_back(n.id);
        return out;
    };
    const std::vector<int> first = ids(7);
    EXPECT_EQ(ids(7), first);
    // Whole lists are compared, so one identifier that happened to match would not fail the test.
    EXPECT_NE(ids(8), first);
    // The range starts at zero and stops short of 2147483647, the largest 32-bit signed integer.
    for (int id : first) EXPECT_TRUE(id >= 0 && id < 2147483647) << id;
}

}  // namespace
