/*
 * Exercises the MobileAds service: interstitials, which are separate objects, and the one rewarded
 * video that the service shares out. A test sets the fill, latency and viewer, loads, moves
 * simulated time past the latency, shows, and compares the journal of events with the expected
 * sequence. Answers must come in a later frame than the call or press that caused them, which is
 * why many checks are made both before and after time advances. The last two tests build worlds of
 * their own to show that a seed replays the same draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/AdTestKit.h"
#include "platform/device/EngineAds.h"
#include "platform/device/MobileAds.h"
#include "platform/ui/Text.h"

using namespace engine;
using adtest::AdWorld;

namespace {

using Journal = std::vector<std::string>;

class AdMobileTest : public AdWorld {
protected:
    MobileAds& sdk = world.service<MobileAds>();

    AdMobileTest() {
        sdk.initialize(Settings::current().getString("ads.admob.interstitial_unit_id"));
        knob("ads.admob.fill_rate", "1");
        knob("ads.admob.load_seconds", "1");
    }

    // Makes a new ad on each call, so its subscriptions end with it and a loop can call this once
    // per case.
    std::shared_ptr<MobileInterstitial> interstitial() {
        auto ad = sdk.createInterstitial("unit");
        ad->onAdLoaded.subscribe(note("loaded"));
        ad->onAdFailedToLoad.subscribe([this](const std::string& m) { journal.push_back("failed: " + m); });
        ad->onAdOpening.subscribe(note("opening"));
        ad->onAdClosed.subscribe(note("closed"));
        return ad;
    }
    // Subscribes to the service's shared object, so a second call in the same test would write
    // each event to the journal twice. Tests call it once and keep the reference.
    MobileRewardedVideo& rewarded() {
        MobileRewardedVideo& v = sdk.rewardedVideo();
        v.onAdLoaded.subscribe(note("loaded"));
        v.onAdFailedToLoad.subscribe([this](const std::string& m) { journal.push_back("failed: " + m); });
        v.onAdOpening.subscribe(note("opening"));
        v.onAdStarted.subscribe(note("started"));
        v.onAdRewarded.subscribe([this](const AdReward& r) { journal.push_back("rewarded " + r.type); });
        v.onAdClosed.subscribe(note("closed"));
        return v;
    }
    // Gives a placeholder when the child or its Text is missing, so a wrong page fails as a
    // readable comparison and not as a crash. The page itself must not be null.
    std::string text(GameObject* page, const char* child) {
        Transform* t = page->transform().find(child);
        return t && t->gameObject().getComponent<Text>() ? t->gameObject().getComponent<Text>()->text : "<none>";
    }
};

TEST_F(AdMobileTest, LoadAnswersOnlyAfterItsLatencyAndNeverInsideTheCall) {
    struct Case {
        const char* fill;
        const char* seconds;
        const char* expected;
    };
    for (const Case& c : {Case{"1", "0", "loaded"}, Case{"1", "2", "loaded"}, Case{"0", "0", "failed: Out of inventory"},
                          Case{"0", "2", "failed: Out of inventory"}}) {
        SCOPED_TRACE(std::string("fill ") + c.fill + ", latency " + c.seconds);
        journal.clear();
        knob("ads.admob.fill_rate", c.fill);
        knob("ads.admob.load_seconds", c.seconds);
        knob("ads.admob.no_fill_message", "Out of inventory");
        auto ad = interstitial();
        ad->load({});
        EXPECT_EQ(journal, Journal{}) << "an answer inside the call";
        const double latency = std::stod(c.seconds);
        // A zero latency has no moment before it to check. For two seconds the checks fall at 1.9
        // and 2.1.
        if (latency > 0) {
            driver.advanceSeconds(latency - 0.1);
            EXPECT_EQ(journal, Journal{}) << "an answer before the latency";
        }
        driver.advanceSeconds(0.2);
        EXPECT_EQ(journal, Journal{c.expected});
        EXPECT_EQ(ad->isLoaded(), std::string(c.expected) == "loaded");
    }
}

// Calls made from an event handler, to this network or another one whose
// turn in the frame is still to come, answer in the next frame.
TEST_F(AdMobileTest, CallsFromAnEventHandlerAnswerInALaterFrame) {
    knob("ads.admob.load_seconds", "0");
    EngineAds& other = world.service<EngineAds>();  // runs after this network in a frame
    MobileRewardedVideo& v = sdk.rewardedVideo();
    auto ad = interstitial();
    long long loadedAt = -1, rewardedAt = -1, engineAt = -1;
    // This handler runs in the middle of the service's own frame work, the point where a careless
    // queue would answer the new calls at once. The other network was never initialised, so its
    // show can only fail, but the frame of that answer is what counts here.
    ad->onAdLoaded.subscribe([&] {
        loadedAt = world.frameCount();
        v.load({}, "unit");
        other.show([&](EngineAdsResult) { engineAt = world.frameCount(); });
    });
    v.onAdLoaded.subscribe([&] { rewardedAt = world.frameCount(); });
    ad->load({});
    // The first load answers within these frames and the two nested calls one frame later, so
    // three are enough.
    driver.advanceFrames(3);
    ASSERT_NE(loadedAt, -1);
    EXPECT_EQ(rewardedAt, loadedAt + 1);
    EXPECT_EQ(engineAt, loadedAt + 1);
}

TEST_F(AdMobileTest, InterstitialIsAFullScreenPageClosedByItsCloseButton) {
    knob("ads.admob.viewer", "player");
    auto ad = interstitial();
    ad->load({});
    driver.advanceSeconds(1.1);
    ad->show();
    GameObject* page = sdk.page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page, "Title"), "Advertisement");
    EXPECT_EQ(text(page, "Network"), "AdMob");
    // The page is up as soon as show returns, while the opening event waits for a frame.
    EXPECT_EQ(journal, (Journal{"loaded"})) << "opening inside the call";
    // The scene holds nothing but one plain object, so a page still present after the load was
    // carried over and not built again by the scene.
    SceneManager::registerScene("AdPlainScene", 96, [](World& w) { w.createObject("Ground"); });
    ASSERT_TRUE(world.scenes().load("AdPlainScene"));
    driver.advanceSeconds(30);
    ASSERT_TRUE(sdk.showing()) << "nobody closes it but the player, and a scene load does not";
    EXPECT_EQ(journal, (Journal{"loaded", "opening"}));
    pressClose(sdk.page());
    EXPECT_EQ(journal, (Journal{"loaded", "opening"})) << "closed inside the press";
    driver.advanceFrames(2);
    EXPECT_EQ(journal, (Journal{"loaded", "opening", "closed"}));
    EXPECT_FALSE(sdk.showing());
}

TEST_F(AdMobileTest, HeadlessViewerClosesTheInterstitialAfterItsTime) {
    knob("ads.admob.viewer", "random");
    knob("ads.admob.interstitial_seconds", "4");
    auto ad = interstitial();
    ad->load({});
    driver.advanceSeconds(1.1);
    ad->show();
    // The four-second interstitial is checked at 3.9 seconds, still up, and at 4.1, gone.
    driver.advanceSeconds(3.9);
    EXPECT_TRUE(sdk.showing());
    driver.advanceSeconds(0.2);
    EXPECT_FALSE(sdk.showing());
    EXPECT_EQ(journal, (Journal{"loaded", "opening", "closed"}));
    EXPECT_FALSE(ad->isLoaded()) << "a shown interstitial is spent";
}

TEST_F(AdMobileTest, DestroyedInterstitialReportsNothingMore) {
    auto ad = interstitial();
    ad->load({});
    ad->destroy();
    // Twice the load time, so an answer that was merely late would still show up.
    driver.advanceSeconds(2);
    EXPECT_EQ(journal, Journal{});
}

// What the viewer does decides whether the reward comes, and it always comes before the close.
TEST_F(AdMobileTest, RewardedVideoRewardsOnlyAWatchToTheEnd) {
    struct Case {
        const char* viewer;
        double pressAt;  // seconds after show; negative: the viewer acts alone
        Journal expected;
    };
    const Journal full{"loaded", "opening", "started", "rewarded coins", "closed"};
    const Journal early{"loaded", "opening", "started", "closed"};
    // Taken once, outside the loop, because each call adds another set of subscriptions to the
    // same object.
    MobileRewardedVideo& v = rewarded();
    knob("ads.admob.video_seconds", "5");
    // With a five-second video, a press at 2.0 loses the reward and one at 5.2 comes after the end
    // and keeps it. The viewers that act alone need no press.
    for (const Case& c : {Case{"watch", -1, full}, Case{"close_early", -1, early}, Case{"skip", -1, early},
                          Case{"player", 2.0, early}, Case{"player", 5.2, full}}) {
        SCOPED_TRACE(std::string(c.viewer) + " " + std::to_string(c.pressAt));
        journal.clear();
        knob("ads.admob.viewer", c.viewer);
        v.load({}, "unit");
        driver.advanceSeconds(1.1);
        ASSERT_TRUE(v.isLoaded());
        v.show();
        if (c.pressAt >= 0) {
            driver.advanceSeconds(c.pressAt);
            pressClose(sdk.page());
        }
        // Long enough for a viewer acting alone to see the whole video and for the close to be
        // delivered.
        driver.advanceSeconds(7);
        EXPECT_FALSE(sdk.showing());
        EXPECT_EQ(journal, c.expected);
        // The next case depends on this: a load on a video still held would answer without a new
        // request.
        EXPECT_FALSE(v.isLoaded());
    }
}

TEST_F(AdMobileTest, VideoCountsDownOnScreen) {
    knob("ads.admob.viewer", "player");
    knob("ads.admob.video_seconds", "5");
    MobileRewardedVideo& v = rewarded();
    v.load({}, "unit");
    driver.advanceSeconds(1.1);
    v.show();
    EXPECT_EQ(text(sdk.page(), "Countdown"), "5");
    driver.advanceSeconds(2.05);
    // After 2.05 seconds 2.95 remain and the page reads 3, so the countdown rounds up.
    EXPECT_EQ(text(sdk.page(), "Countdown"), "3");
    driver.advanceSeconds(3);
    // At 5.05 seconds the video is over, and the text stays at zero instead of going negative. The
    // page is still there because only the player can close it.
    EXPECT_EQ(text(sdk.page(), "Countdown"), "0");
}

// The one shared object: a second load while one is under way rides on it;
// one while loaded answers "loaded" again without a new request.
TEST_F(AdMobileTest, SharedRewardedObjectTakesOneLoadAtATime) {
    MobileRewardedVideo& v = rewarded();
    v.load({}, "unit");
    driver.advanceSeconds(0.5);
    v.load({}, "unit");
    // Enough time for a second, separate request to have answered too, so a single entry proves
    // the loads were joined.
    driver.advanceSeconds(2);
    ASSERT_EQ(journal, (Journal{"loaded"})) << "two answers for one video";
    // From here a real request would come back as a failure, so further "loaded" answers can only
    // come from the video already held.
    knob("ads.admob.fill_rate", "0");
    for (int i = 0; i < 5; ++i) v.load({}, "unit");
    EXPECT_EQ(journal.size(), 1u);
    driver.advanceFrames(1);
    // The first entry plus one answer for each of the five calls, delivered together in the next
    // frame.
    EXPECT_EQ(journal, (Journal{"loaded", "loaded", "loaded", "loaded", "loaded", "loaded"}));
    EXPECT_TRUE(v.isLoaded()) << "a loaded video was asked for again and lost";
}

TEST_F(AdMobileTest, FillIsTheSameForTheSameSeed) {
    knob("ads.admob.fill_rate", "0.5");
    knob("ads.admob.load_seconds", "0");
    // The seed is set before the new world and its service exist, and each run starts with a
    // service that has drawn nothing yet. Settings reach that world although it is not the
    // fixture's.
    auto run = [this](const char* seed) {
        knob("ads.admob.seed", seed);
        World w;
        HeadlessDriver d{w};
        MobileAds& s = w.service<MobileAds>();
        s.initialize("app");
        std::string fills;
        for (int i = 0; i < 40; ++i) {
            auto ad = s.createInterstitial("unit");
            ad->onAdLoaded.subscribe([&] { fills += '1'; });
            ad->onAdFailedToLoad.subscribe([&](const std::string&) { fills += '0'; });
            ad->load({});
            // With zero latency one frame brings the answer, while the ad and its handlers are
            // still alive.
            d.advanceFrames(1);
        }
        return fills;
    };
    const std::string first = run("7");
    // One character per load: a lost or doubled answer would change the length.
    EXPECT_EQ(first.size(), 40u);
    EXPECT_EQ(run("7"), first);
    EXPECT_NE(run("8"), first);
    // Both outcomes must occur, or a fill that ignored the rate could pass the replay check with a
    // constant string.
    EXPECT_NE(first.find('0'), std::string::npos);
    EXPECT_NE(first.find('1'), std::string::npos);
}

TEST_F(AdMobileTest, RandomViewerReplaysTheSameForTheSameSeed) {
    knob("ads.admob.viewer", "random");
    knob("ads.admob.watch_chance", "0.5");
    knob("ads.admob.close_early_chance", "0.3");
    knob("ads.admob.video_seconds", "2");
    knob("ads.admob.load_seconds", "0");
    // Writes R for a reward and a dot for a close, so a full watch adds "R." and any other show
    // only ".". For example "R..R." is a watch, a show without reward, and another watch.
    auto run = [this](const char* seed) {
        knob("ads.admob.seed", seed);
        World w;
        HeadlessDriver d{w};
        MobileAds& s = w.service<MobileAds>();
        s.initialize("app");
        std::string outcomes;
        MobileRewardedVideo& v = s.rewardedVideo();
        v.onAdRewarded.subscribe([&](const AdReward&) { outcomes += 'R'; });
        v.onAdClosed.subscribe([&] { outcomes += '.'; });
        for (int i = 0; i < 16; ++i) {
            v.load({}, "unit");
            d.advanceFrames(1);
            v.show();
            // Three seconds outlast the two-second video, so each show is closed before the next
            // load.
            d.advanceSeconds(3);
        }
        return outcomes;
    };
    const std::string first = run("5");
    EXPECT_EQ(std::count(first.begin(), first.end(), '.'), 16) << first;
    EXPECT_EQ(run("5"), first);
    EXPECT_NE(first.find("R."), std::string::npos) << "nobody watched to the end: " << first;
    // Two dots in a row mean a show that closed without a reward straight after another show.
    EXPECT_NE(first.find(".."), std::string::npos) << "nobody closed early or skipped: " << first;
}

}  // namespace
