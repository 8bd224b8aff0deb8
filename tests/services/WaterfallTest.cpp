/*
 * Checks which ad network ends up on screen when an interstitial or a rewarded video is asked for,
 * what is loaded after a failure, and that a closed video reports one outcome. The fixture boots
 * the hub with its handlers. A typical test fills the simulated networks through stockUp(), calls
 * one entry of a handler, lets the driver run, and reads the screen, the log, the outcomes and the
 * handlers' request flags. Those flags carry state from the ask to the close, and most cases turn
 * on when they are set and freed. Settings have to be in place before the load or show they are
 * meant for.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/AudienceNetwork.h"
#include "platform/device/EngineAds.h"
#include "platform/device/MobileAds.h"
#include "platform/device/Toast.h"
#include "services/ServicesFixture.h"

using namespace engine;

namespace {

// Which networks have something to give when the show is asked for.
struct Stock {
    // Rows fill these by position, as AdMob, Audience, EngineAds: {false, true, true} leaves only
    // AdMob empty.
    bool admob = false;
    bool audience = false;
    bool engine = false;
};

// The three ways into the rewarded waterfall, one per network first.
enum class VideoEntry { Admob, Engine, Audience };

// The hub booted with every rotation switched off, so nothing loads or shows
// unless a test asks for it, and every network quick and certain.
class WaterfallTest : public servicestest::ServicesFixture {
protected:
    // Null until boot() has built the handlers. They belong to the hub's object and go when it is
    // destroyed, so neither pointer may be used after that.
    AllAdsHandler* ads = nullptr;
    FacebookAdHandler* fb = nullptr;
    MobileAds& admob = world.service<MobileAds>();
    EngineAds& engineAds = world.service<EngineAds>();
    AudienceNetwork& audience = world.service<AudienceNetwork>();
    // Cleared right before the step under test, so that a count covers only what follows.
    LogCapture log;
    std::vector<bool> outcomes;

    WaterfallTest() {
        // The waits in the tests rest on these times: one second for a load, two for an
        // interstitial, three for a video. With the viewer on "watch" an ad closes by itself when
        // its time is up.
        for (const char* net : {"ads.admob", "ads.engineads", "ads.audience"}) {
            const std::string n = net;
            knob(n + ".fill_rate", "1");
            knob(n + ".load_seconds", "1");
            knob(n + ".viewer", "watch");
            knob(n + ".video_seconds", "3");
            knob(n + ".interstitial_seconds", "2");
        }
        knob("ads.engineads.supported", "true");
        // Has to be assigned before boot(), which builds the hub it configures.
        configureHub = [](AdManager& m) {
            m.RotationAdsList = {0};
            m.RotationVideoAdsList = {0};
        };
        setOnline(false);  // no first interstitial request at boot
        boot();
        setOnline(true);
        ads = AllAdsHandler::instance.get();
        fb = FacebookAdHandler::instance.get();
        // A second report of one video would pay these coins.
        hub().VideoRewardType = RewardType::Coins;
        hub().VideoRewardCoins = 50;
        log.clear();
    }

    // Loads what `stock` holds, interstitial and rewarded alike; the empty
    // networks are asked too and answer with no fill.
    void stockUp(const Stock& stock) {
        knob("ads.admob.fill_rate", stock.admob ? "1" : "0");
        knob("ads.audience.fill_rate", stock.audience ? "1" : "0");
        knob("ads.engineads.fill_rate", stock.engine ? "1" : "0");
        // Set before InitAdTypes(), which starts the Audience Network only when this is 1, and the
        // handler's own start puts it back to 0.
        ads->IsFBAdsOn = 1;
        ads->InitAdTypes();
        ads->RequestNextAdInFail = 1;  // this cycle's cross retry is spent
        ads->RequestAdmobInterstitial();
        ads->RequestAdmobRewardBasedVideo();
        fb->LoadFBInterstitial();
        fb->LoadFBRewardedVideo();
        // A failed load of one second and a retry of one second end at about two, inside the 2.5.
        driver.advanceSeconds(2.5);  // the loads and AdMob's one rewarded retry
        // A failed ASSERT returns from stockUp() only. The test body carries on, already marked as
        // failed.
        ASSERT_EQ(ads->isAdmobLoaded(), stock.admob);
        ASSERT_EQ(fb->IsInterstitialLoaded, stock.audience);
        ASSERT_EQ(engineAds.isReady(), stock.engine);
        log.clear();
    }

    // Joins the names of all networks showing and cuts the last space. Two ads at once would read
    // "AdMob Audience", so comparing with a single name also proves that no other ad is up.
    std::string onScreen() const {
        std::string s;
        if (admob.showing()) s += "AdMob ";
        if (audience.showing()) s += "Audience ";
        if (engineAds.showing()) s += "EngineAds ";
        return s.empty() ? "nothing" : s.substr(0, s.size() - 1);
    }

    std::string toast() { return world.service<Toast>().text(); }

    void askForVideo(VideoEntry entry) {
        switch (entry) {
            case VideoEntry::Admob: ads->ShowAdmobRewardBasedVideo(); break;
            case VideoEntry::Engine: ads->ShowEngineRewardedVideoAd(); break;
            case VideoEntry::Audience: fb->ShowFBRewardBasedVideo(); break;
        }
    }

    // The next video's outcome comes to this test; no ad is shown for it.
    void listen() {
        // Without a callback the outcome goes to the default reward, the 50 coins set above. A
        // callback stays pending until a video reports, even if a show fails in between.
        hub().ShowRewardVideoWithCallback([this](bool rewarded) { outcomes.push_back(rewarded); });
    }

    // Counts lines, not matches: a line holding the fragment twice still adds one. The fragment
    // must match the handlers' wording.
    size_t linesWith(std::string_view fragment) const {
        size_t n = 0;
        for (const LogLine& l : log.lines())
            if (l.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
};

// ---- interstitials ------------------------------------------------------------

enum class InterstitialEntry { Admob, Audience, EngineFailed };

struct InterstitialCase {
    const char* name;
    InterstitialEntry entry;
    Stock stock;
    // Goes into IsEnableEngineInterstital. When it is false, a filled EngineAds must be passed
    // over, and the screen stays empty.
    bool engineEnabled;
    const char* shown;
    friend void PrintTo(const InterstitialCase& c, std::ostream* os) { *os << c.name; }
};

class InterstitialOrderTest : public WaterfallTest, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialOrderTest, ShowsTheFirstReadyNetworkInItsOrder) {
    const InterstitialCase& c = GetParam();
    stockUp(c.stock);
    // The switch starts off in the handler, so each row has to set it.
    ads->IsEnableEngineInterstital = c.engineEnabled;
    switch (c.entry) {
        case InterstitialEntry::Admob: ads->ShowAdmobInterstitial(); break;
        case InterstitialEntry::Audience: fb->ShowFBInterstitial(); break;
        // Hands the handler a failed result directly, with no EngineAds show before it. That is
        // how the fallback can be tested even while EngineAds has an ad ready.
        case InterstitialEntry::EngineFailed: ads->AdCallbackhandler(EngineAdsResult::Failed); break;
    }
    driver.advanceFrames(3);
    EXPECT_EQ(onScreen(), c.shown);
}

// The rows pin three orders: AdMob, Audience, EngineAds; then Audience, AdMob, EngineAds; and
// after an EngineAds failure AdMob, Audience and no more. In AudienceThenAdmob the stock {true,
// false, true} has AdMob and EngineAds ready, so "AdMob" on screen shows that it comes before
// EngineAds. The last row guards against a loop, as a failed EngineAds must not be asked again.
INSTANTIATE_TEST_SUITE_P(
    Waterfall, InterstitialOrderTest,
    ::testing::Values(
        InterstitialCase{"AdmobFirst", InterstitialEntry::Admob, {true, true, true}, true, "AdMob"},
        InterstitialCase{"AdmobThenAudience", InterstitialEntry::Admob, {false, true, true}, true, "Audience"},
        InterstitialCase{"AdmobThenEngine", InterstitialEntry::Admob, {false, false, true}, true, "EngineAds"},
        InterstitialCase{"AdmobEngineSwitchedOff", InterstitialEntry::Admob, {false, false, true}, false, "nothing"},
        InterstitialCase{"AudienceFirst", InterstitialEntry::Audience, {true, true, true}, true, "Audience"},
        InterstitialCase{"AudienceThenAdmob", InterstitialEntry::Audience, {true, false, true}, true, "AdMob"},
        InterstitialCase{"AudienceThenEngine", InterstitialEntry::Audience, {false, false, true}, true, "EngineAds"},
        InterstitialCase{"AudienceEngineSwitchedOff", InterstitialEntry::Audience, {false, false, true}, false, "nothing"},
        InterstitialCase{"EngineFailedAdmobFirst", InterstitialEntry::EngineFailed, {true, true, true}, true, "AdMob"},
        InterstitialCase{"EngineFailedThenAudience", InterstitialEntry::EngineFailed, {false, true, true}, true, "Audience"},
        InterstitialCase{"EngineFailedNeverEngineAgain", InterstitialEntry::EngineFailed, {false, false, true}, true,
                         "nothing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaterfallTest, EngineInterstitialAskedForWhileOneIsUpDoesNothing) {
    // With "player" the ad stays up until pressClose(), so the second call surely meets an open
    // one.
    knob("ads.engineads.viewer", "player");
    stockUp({true, false, true});
    ads->ShowEngineAd();
    ASSERT_EQ(onScreen(), "EngineAds");
    ads->ShowEngineAd();
    driver.advanceFrames(5);
    // A second show would come back Failed and bring AdMob up over it.
    EXPECT_EQ(onScreen(), "EngineAds");
    // The ignored call must leave the first show's flag alone; it is freed by the close below.
    EXPECT_TRUE(ads->IsEngineAdRequested);
    pressClose(engineAds.page());
    driver.advanceFrames(3);
    EXPECT_EQ(onScreen(), "nothing");
    EXPECT_FALSE(ads->IsEngineAdRequested);
}

// One failed interstitial load asks the other network once per request
// cycle, so two empty networks cannot keep asking each other.
struct RetryCase {
    const char* name;
    bool admobFirst;
    // Replaces the hub's rotation. In the rows, a 4 in the list lets a failed AdMob load ask
    // Audience, and a 2 lets a failed Audience load ask AdMob.
    std::vector<int> rotation;
    size_t otherLoads;
    friend void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }
};

class CrossRetryTest : public WaterfallTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(CrossRetryTest, OneLoadOfTheOtherNetworkPerCycle) {
    const RetryCase& c = GetParam();
    knob("ads.admob.fill_rate", "0");
    knob("ads.audience.fill_rate", "0");
    ads->IsFBAdsOn = 1;
    ads->InitAdTypes();
    hub().RotationAdsList = c.rotation;
    // The log line that gives away a load of the network that was not asked first.
    const char* otherLoad = c.admobFirst ? "---- LoadFBInterstitial" : "---------- Admob RequestInterstitial Load ad call ..";
    auto first = [&] { c.admobFirst ? ads->RequestAdmobInterstitial() : fb->LoadFBInterstitial(); };

    // Zero means this cycle's cross retry is still to be had; the first failure turns it into 1.
    ads->RequestNextAdInFail = 0;
    first();
    // Cleared before time moves on, so the lines of the first request itself are not counted. The
    // other load can come only once the first has failed, a second later.
    log.clear();
    driver.advanceSeconds(3);
    EXPECT_EQ(linesWith(otherLoad), c.otherLoads);
    // Expected in every row, so the retry counts as spent even when the other network is not in
    // the rotation and no load followed.
    EXPECT_EQ(ads->RequestNextAdInFail, 1);

    // The flag is deliberately not put back to 0, so this failure must ask nobody.
    first();  // fails again in the same cycle
    log.clear();
    driver.advanceSeconds(3);
    EXPECT_EQ(linesWith(otherLoad), 0u);
}

INSTANTIATE_TEST_SUITE_P(Waterfall, CrossRetryTest,
                         ::testing::Values(RetryCase{"AdmobFailsAudienceInRotation", true, {2, 4}, 1},
                                           RetryCase{"AdmobFailsAudienceNotInRotation", true, {2, 3}, 0},
                                           RetryCase{"AudienceFailsAdmobInRotation", false, {4, 2}, 1},
                                           RetryCase{"AudienceFailsAdmobNotInRotation", false, {4, 3}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaterfallTest, ANewRequestCycleOfTheSchedulerFreesTheCrossRetry) {
    knob("ads.admob.fill_rate", "0");
    knob("ads.audience.fill_rate", "0");
    ads->IsFBAdsOn = 1;
    ads->InitAdTypes();
    hub().RotationAdsList = {2, 4};
    hub().AdIndexAtRAdsList = 0;
    // Unlike CrossRetryTest, nothing here resets RequestNextAdInFail by hand. One Audience load in
    // both passes rests on RequestAd() alone.
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        log.clear();
        hub().RequestAd();
        driver.advanceSeconds(3);
        EXPECT_EQ(linesWith("---- LoadFBInterstitial"), 1u);
    }
}

// ---- rewarded videos ----------------------------------------------------------

struct VideoCase {
    const char* name;
    VideoEntry entry;
    Stock stock;
    bool engineEnabled;
    const char* shown;
    // Compared even when empty, so a row with a video on screen also checks that no message was
    // shown. The wording differs by entry: the AdMob one carries leading dashes.
    const char* toast;  // "" when none
    // Whether the rewarded path is held afterwards; the EngineAds fallback to
    // AdMob leaves it to the AdMob events, so that one is not checked.
    enum Lock { Held, Free, Unchecked } lock;
    friend void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }
};

class VideoOrderTest : public WaterfallTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoOrderTest, ShowsTheFirstReadyNetworkOrSaysNoneIsReady) {
    const VideoCase& c = GetParam();
    stockUp(c.stock);
    // stockUp() has checked only the interstitials of AdMob and Audience, so their rewarded videos
    // are checked here.
    ASSERT_EQ(fb->IsRewardLoaded, c.stock.audience);
    ASSERT_EQ(ads->AdmobRewardBasedVideo->isLoaded(), c.stock.admob);
    ads->IsEnableEngineReward = c.engineEnabled;
    askForVideo(c.entry);
    driver.advanceFrames(3);  // an EngineAds answer comes a frame later
    EXPECT_EQ(onScreen(), c.shown);
    EXPECT_EQ(toast(), c.toast);
    if (c.lock != VideoCase::Unchecked) {
        // The path is held while a video plays and must be free when none could be shown, or the
        // next ask would be turned away.
        EXPECT_EQ(ads->IsRewardVideoRequested, c.lock == VideoCase::Held);
    }
}

// Each entry tries its own network first. AdMob goes on to Audience and then EngineAds, Audience
// to AdMob and then EngineAds, and a failed EngineAds to AdMob and then Audience.
// EngineFailedThenAdmob has the stock {true, true, false}: both fallbacks are ready, so "AdMob" on
// screen settles which comes first.
INSTANTIATE_TEST_SUITE_P(
    Waterfall, VideoOrderTest,
    ::testing::Values(
        VideoCase{"AdmobFirst", VideoEntry::Admob, {true, true, true}, true, "AdMob", "", VideoCase::Held},
        VideoCase{"AdmobThenAudience", VideoEntry::Admob, {false, true, true}, true, "Audience", "", VideoCase::Held},
        VideoCase{"AdmobThenEngine", VideoEntry::Admob, {false, false, true}, true, "EngineAds", "", VideoCase::Held},
        VideoCase{"AdmobNothingReady", VideoEntry::Admob, {false, false, true}, false, "nothing",
                  "--------- Video not ready to display", VideoCase::Free},
        VideoCase{"EngineFirst", VideoEntry::Engine, {true, true, true}, true, "EngineAds", "", VideoCase::Held},
        VideoCase{"EngineFailedThenAdmob", VideoEntry::Engine, {true, true, false}, true, "AdMob", "", VideoCase::Unchecked},
        VideoCase{"EngineFailedThenAudience", VideoEntry::Engine, {false, true, false}, true, "Audience", "", VideoCase::Held},
        VideoCase{"EngineFailedNothingReady", VideoEntry::Engine, {false, false, false}, true, "nothing",
                  "Video not ready to display", VideoCase::Free},
        VideoCase{"AudienceFirst", VideoEntry::Audience, {true, true, true}, true, "Audience", "", VideoCase::Held},
        VideoCase{"AudienceThenAdmob", VideoEntry::Audience, {true, false, true}, true, "AdMob", "", VideoCase::Held},
        VideoCase{"AudienceThenEngine", VideoEntry::Audience, {false, false, true}, true, "EngineAds", "", VideoCase::Held},
        VideoCase{"AudienceNothingReady", VideoEntry::Audience, {false, false, true}, false, "nothing",
                  "Video not ready to display", VideoCase::Free}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaterfallTest, ASecondVideoAskedForWhileOneRunsShowsNothing) {
    struct Second {
        VideoEntry entry;
        const char* line;  // "" when the entry returns without a word
    };
    const Second seconds[] = {
        {VideoEntry::Admob, "-------- ShowAdmobRewardBasedVideo is returning ISRewardVideoRequested true"},
        {VideoEntry::Audience, "-------- ShowFBRewardBasedVideo is returning ISRewardVideoRequested true"},
        {VideoEntry::Engine, ""},
    };
    // Keeps the first video open until pressClose(), so all three asks fall within the same show.
    knob("ads.admob.viewer", "player");
    stockUp({true, true, true});
    ads->IsEnableEngineReward = true;
    ads->ShowAdmobRewardBasedVideo();
    ASSERT_EQ(onScreen(), "AdMob");
    // Every entry is tried, the running network's own included, as each has its own way of turning
    // the ask down.
    for (const Second& s : seconds) {
        SCOPED_TRACE(static_cast<int>(s.entry));
        log.clear();
        askForVideo(s.entry);
        driver.advanceFrames(3);
        EXPECT_EQ(onScreen(), "AdMob");
        // An entry that returns silently has no line to look for, so for it only the screen is
        // checked.
        if (*s.line) {
            EXPECT_TRUE(log.contains(s.line));
        }
    }
    EXPECT_TRUE(fb->IsRewardLoaded) << "the waiting video was not spent";

    // Takes the outcome of the video about to be closed, so it does not go to the default coins.
    listen();
    pressClose(admob.page());
    driver.advanceFrames(3);
    EXPECT_FALSE(ads->IsRewardVideoRequested);
    ads->ShowAdmobRewardBasedVideo();  // AdMob is still loading its next one
    // EngineAds is filled and switched on as well, so this also follows the AdMob entry's order,
    // Audience before EngineAds.
    EXPECT_EQ(onScreen(), "Audience") << "the closed video must free the path";
}

struct OutcomeCase {
    const char* name;
    VideoEntry network;
    const char* viewer;
    // What the callback must receive. It depends on the network too: "close_early" gives no reward
    // on AdMob but does on Audience.
    bool rewarded;
    friend void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }
};

class VideoOutcomeTest : public WaterfallTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(VideoOutcomeTest, EachClosedVideoReportsOnceAndFreesThePath) {
    const OutcomeCase& c = GetParam();
    const char* prefix = c.network == VideoEntry::Admob ? "ads.admob" : c.network == VideoEntry::Engine ? "ads.engineads"
                                                                                                         : "ads.audience";
    // Fills only the network under test, so no other can step in and report in its place.
    stockUp({c.network == VideoEntry::Admob, c.network == VideoEntry::Audience, c.network == VideoEntry::Engine});
    knob(std::string(prefix) + ".viewer", c.viewer);
    // Has to come after stockUp(), which sets this rate to 0 for the rows of the other networks.
    knob("ads.admob.fill_rate", "1");  // for the video AdMob asks for next
    ads->IsEnableEngineReward = true;
    const int coinsBefore = coins();
    listen();
    askForVideo(c.network);
    ASSERT_NE(onScreen(), "nothing");
    EXPECT_TRUE(ads->IsRewardVideoRequested);
    // As after every show of the scheduler's: the next videos are asked for
    // while this one plays.
    ads->RequestAdmobRewardBasedVideo();
    // An answer to these loads during the video must add no outcome of its own.
    fb->LoadFBRewardedVideo();
    // The video takes three seconds and a load after it one more. The rest leaves room for a late
    // second report to turn up.
    driver.advanceSeconds(6);
    EXPECT_EQ(onScreen(), "nothing");
    // Comparing the whole vector catches a missing, a wrong and a doubled report alike. The braces
    // make a vector of one element with this value, not one of that length.
    EXPECT_EQ(outcomes, std::vector<bool>{c.rewarded});
    EXPECT_EQ(coins(), coinsBefore) << "a second report went to the default reward";
    EXPECT_FALSE(ads->IsRewardVideoRequested);
    if (c.network == VideoEntry::Admob) {
        EXPECT_TRUE(ads->AdmobRewardBasedVideo->isLoaded()) << "a closed AdMob video asks for the next";
    }
}

INSTANTIATE_TEST_SUITE_P(Waterfall, VideoOutcomeTest,
                         ::testing::Values(OutcomeCase{"AdmobWatched", VideoEntry::Admob, "watch", true},
                                           OutcomeCase{"AdmobClosedBeforeItsReward", VideoEntry::Admob, "close_early", false},
                                           OutcomeCase{"AdmobSkipped", VideoEntry::Admob, "skip", false},
                                           OutcomeCase{"AudienceWatched", VideoEntry::Audience, "watch", true},
                                           OutcomeCase{"AudienceClosedEarly", VideoEntry::Audience, "close_early", true},
                                           OutcomeCase{"EngineWatched", VideoEntry::Engine, "watch", true},
                                           OutcomeCase{"EngineSkipped", VideoEntry::Engine, "skip", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaterfallTest, EngineVideoFailingWithNothingElseLeavesThePathFreeForTheNext) {
    // With every network empty, the EngineAds failure runs through both fallbacks and ends at the
    // message.
    stockUp({false, false, false});
    listen();
    ads->ShowEngineRewardedVideoAd();
    driver.advanceFrames(3);
    EXPECT_EQ(toast(), "Video not ready to display");
    EXPECT_FALSE(ads->IsRewardVideoRequested);
    // Both flags must be dropped: one guards the whole rewarded path, the other the EngineAds
    // request.
    EXPECT_FALSE(ads->IsEngineVideoRequested);
    EXPECT_TRUE(outcomes.empty()) << "no video, no outcome";

    knob("ads.admob.fill_rate", "1");
    ads->RequestAdmobRewardBasedVideo();
    // Long enough for the one-second load, so the show below has a video ready.
    driver.advanceSeconds(1.5);
    ads->ShowAdmobRewardBasedVideo();
    EXPECT_EQ(onScreen(), "AdMob");
    driver.advanceSeconds(5);
    // listen() was called once, before the failed show. The outcome arriving here proves that the
    // failure did not use up the callback.
    EXPECT_EQ(outcomes, std::vector<bool>{true}) << "the pending callback takes the next video";
}

TEST_F(WaterfallTest, AdmobVideoThatFailsToLoadIsAskedForOnceMore) {
    knob("ads.admob.fill_rate", "0");
    ads->RequestAdmobRewardBasedVideo();
    // The load and its retry are over after about two seconds, and the other three would bring out
    // a third request.
    driver.advanceSeconds(5);
    EXPECT_EQ(linesWith("---------- Request Admob RewardBasedVideo Load call.."), 2u);
    EXPECT_FALSE(ads->IsRequestedAdmobRewardBasedVideo) << "a later request must be able to try again";

    // A watched video gives the retry back.
    knob("ads.admob.fill_rate", "1");
    ads->RequestAdmobRewardBasedVideo();
    driver.advanceSeconds(1.5);
    // Lowered only after the load, so the video in stock still plays while the request that
    // follows its close fails.
    knob("ads.admob.fill_rate", "0");
    ads->ShowAdmobRewardBasedVideo();
    log.clear();
    // Three seconds of video, then a failed load and a failed retry of one second each, make about
    // five of the ten. Had the watched video not given the retry back, only one request would be
    // logged.
    driver.advanceSeconds(10);
    EXPECT_EQ(linesWith("---------- Request Admob RewardBasedVideo Load call.."), 2u)
        << "the request after the close and its one retry";
}

TEST_F(WaterfallTest, AnAdThatCannotGoUpDoesNotHoldTheRewardedPath) {
    // Keeps the interstitial open, so the rewarded show below finds the network busy.
    knob("ads.audience.viewer", "player");
    stockUp({false, true, false});
    fb->ShowFBInterstitial();
    ASSERT_EQ(onScreen(), "Audience");
    fb->ShowFBRewardBasedVideo();  // the network refuses a second page
    // The refused show must give the path back at once, as no close event will come to free it.
    EXPECT_FALSE(ads->IsRewardVideoRequested);
    EXPECT_TRUE(fb->IsRewardLoaded);
    pressClose(audience.page());
    driver.advanceFrames(3);
    // No load is asked for in between: this is the video that was refused before, still in stock.
    fb->ShowFBRewardBasedVideo();
    EXPECT_EQ(onScreen(), "Audience");
}

// ---- first impressions ----------------------------------------------------

TEST_F(WaterfallTest, FirstAudienceAdUnderAKeyIsToldOnce) {
    // For an interstitial the key is "FB_Normal_" followed by the page name, so an empty name
    // leaves the bare prefix. The key for a rewarded video does not contain the page name.
    struct Case {
        const char* label;
        bool rewarded;
        const char* key;
    };
    for (const Case& c : {Case{"Complete", false, "FB_Normal_Complete"}, Case{"", false, "FB_Normal_"},
                          Case{"Complete", true, "FB_Reward"}}) {
        SCOPED_TRACE(c.key);
        hub().CurrentPageName = c.label;
        ads->IsFBAdsOn = 1;
        ads->InitAdTypes();
        log.clear();
        // Shows two ads under the same key. Both must appear, but only the first may log the
        // event.
        for (int shown = 0; shown < 2; ++shown) {
            if (c.rewarded) {
                fb->LoadFBRewardedVideo();
                driver.advanceSeconds(1.5);
                fb->ShowFBRewardBasedVideo();
            } else {
                fb->LoadFBInterstitial();
                driver.advanceSeconds(1.5);
                fb->ShowFBInterstitial();
            }
            ASSERT_EQ(onScreen(), "Audience");
            // Outlasts the two-second interstitial and the three-second video, so the screen is
            // free for the next round.
            driver.advanceSeconds(5);
        }
        EXPECT_EQ(linesWith(std::string("---- PassEvent Buttonref=") + c.key), 1u);
        // The default of -1 tells a key that was never written from one holding 0.
        EXPECT_EQ(Prefs::getInt(c.key, -1), 1);
    }
}

// ---- start-up and teardown ----------------------------------------------------

// A handler on its own, as a scene that sets some of its fields builds it.
class HandlerStartTest : public adtest::AdWorld {
protected:
    // Puts the statics back, so that nothing of this handler carries over into the next test.
    ~HandlerStartTest() override { StaticRegistry::resetAll(); }
};

TEST_F(HandlerStartTest, EmptyIdentifiersTakeTheSettingsAndTheSwitchesStartOff) {
    knob("ads.engineads.rewarded_placement_id", "rewarded_alt");
    GameObject& object = world.createObject("Handler");
    // The object stays inactive while the fields are set, because the handler starts when it is
    // activated and has to find them filled.
    object.setActive(false);
    auto* ads = object.addComponent<AllAdsHandler>();
    // The one identifier given a value, which start-up must keep. The others are left empty and
    // must come from the settings.
    ads->AdmobRewardID = "scene-set-rewarded-unit";
    // All three switches are turned on first, so the zeros expected at the end show that start-up
    // overrides the scene.
    ads->IsFBAdsOn = 1;
    ads->IsEnableEngineInterstital = true;
    ads->IsEnableEngineReward = true;
    object.setActive(true);
    const Settings& s = Settings::current();
    EXPECT_EQ(AllAdsHandler::instance.get(), ads);
    EXPECT_EQ(ads->AdmobRewardID, "scene-set-rewarded-unit");
    EXPECT_EQ(ads->AdmobAdUnitID, s.getString("ads.admob.interstitial_unit_id"));
    EXPECT_EQ(ads->EngineGameID, s.getString("ads.engineads.game_id"));
    EXPECT_EQ(ads->FBInterstitialID, s.getString("ads.audience.interstitial_placement_id"));
    EXPECT_EQ(ads->FBRewardedID, s.getString("ads.audience.rewarded_placement_id"));
    EXPECT_EQ(ads->FLURRY_ANDROID_API_KEY, s.getString("analytics.api_key"));
    // Needed beside the comparison above, which would also hold if both sides were empty.
    EXPECT_FALSE(ads->FLURRY_ANDROID_API_KEY.empty());
    EXPECT_EQ(ads->EnginePlacementId, "rewarded_alt") << "the placement the SDK loads";
    EXPECT_EQ(ads->IsFBAdsOn, 0);
    EXPECT_FALSE(ads->IsEnableEngineInterstital);
    EXPECT_FALSE(ads->IsEnableEngineReward);
}

// The two rows set the switches opposite ways, so each network is seen both started and not
// started, and neither can depend on the other.
struct InitCase {
    const char* name;
    bool supported;
    int fbOn;
    friend void PrintTo(const InitCase& c, std::ostream* os) { *os << c.name; }
};

class InitAdTypesTest : public WaterfallTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(InitAdTypesTest, StartsEngineAdsOnASupportedDeviceAndAudienceNetworkOnlyWhenSwitchedOn) {
    const InitCase& c = GetParam();
    // Replaces the "true" from the fixture, and has to be set before InitAdTypes() looks at the
    // device.
    knob("ads.engineads.supported", c.supported ? "true" : "false");
    ads->IsFBAdsOn = c.fbOn;
    ads->InitAdTypes();
    EXPECT_EQ(engineAds.isInitialized(), c.supported);
    EXPECT_EQ(audience.initialized(), c.fbOn == 1);
}

INSTANTIATE_TEST_SUITE_P(Waterfall, InitAdTypesTest,
                         ::testing::Values(InitCase{"SupportedAudienceOff", true, 0}, InitCase{"UnsupportedAudienceOn", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaterfallTest, IdentifiersNeverReachTheLogWhole) {
    LogCapture all;  // the loads too, which stockUp keeps out of `log`
    // Each network then shows one ad, with five seconds between them for the one before to close,
    // so load, show and close lines of all three are collected.
    stockUp({true, true, true});
    ads->ShowAdmobRewardBasedVideo();
    driver.advanceSeconds(5);
    fb->ShowFBInterstitial();
    driver.advanceSeconds(5);
    ads->ShowEngineAd();
    driver.advanceSeconds(5);
    // Without a single line the loop below would pass having checked nothing.
    ASSERT_FALSE(all.lines().empty());
    for (const LogLine& l : all.lines())
        for (const std::string& id : {ads->AdmobAdUnitID, ads->AdmobRewardID, ads->EngineGameID, ads->FBInterstitialID,
                                      ads->FBRewardedID, ads->FLURRY_ANDROID_API_KEY})
            EXPECT_EQ(l.text.find(id), std::string::npos) << l.text;
}

TEST_F(WaterfallTest, NetworksDoNotReachHandlersThatAreGone) {
    // Keeps the AdMob video open across the destruction of the hub, so that its close event comes
    // afterwards.
    knob("ads.admob.viewer", "player");
    stockUp({true, false, false});
    // Set after stockUp(), which put it to 0: the load below must succeed, or there would be no
    // late answer to watch for.
    knob("ads.audience.fill_rate", "1");
    ads->ShowAdmobRewardBasedVideo();
    // Takes a second, so it is still under way when the hub goes.
    fb->LoadFBRewardedVideo();
    ASSERT_EQ(onScreen(), "AdMob");
    // The handlers go with the hub's object. From here on only the networks and the log are used,
    // not `ads` or `fb`.
    world.destroy(hub().gameObject());
    driver.advanceFrames(1);
    EXPECT_TRUE(log.contains("FacebookAdHandler was destroyed!"));
    log.clear();
    pressClose(admob.page());  // the ad canvas outlives the hub
    // Long enough for the pending Audience load to finish and for the close to be delivered.
    driver.advanceSeconds(3);
    // These lines come from the handlers' own callbacks, so finding one would mean that a network
    // had called a handler already destroyed.
    EXPECT_FALSE(log.contains("Admob HandleRewardBasedVideoClosed"));
    EXPECT_FALSE(log.contains("FBRewardedVideo ad loaded."));
}

}  // namespace
