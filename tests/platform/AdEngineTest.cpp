/*
 * Checks the results that the EngineAds service hands to a show callback, and when a placement
 * counts as ready. The fixture makes loads fill after one second, and its initialize helper waits
 * that long, so a supported device with fill has ready placements when it returns. Each show then
 * delivers one result through the recording callback, in a later frame than the call or the press
 * that caused it. Tests that change fill or support do so before initialising, because loading
 * begins from there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AdTestKit.h"
#include "platform/device/EngineAds.h"

using namespace engine;
using adtest::AdWorld;

namespace {

class AdEngineTest : public AdWorld {
protected:
    EngineAds& sdk = world.service<EngineAds>();
    std::vector<EngineAdsResult> results;

    AdEngineTest() {
        knob("ads.engineads.fill_rate", "1");
        knob("ads.engineads.load_seconds", "1");
        knob("ads.engineads.supported", "true");
    }
    // The callback refers to the fixture's own list, so results of several shows gather there in
    // the order they arrive.
    EngineAds::ResultCallback record() {
        return [this](EngineAdsResult r) { results.push_back(r); };
    }
    void initialize() {
        sdk.initialize("game");
        driver.advanceSeconds(1.1);
    }
};

TEST_F(AdEngineTest, ResultCodesFollowWhatTheViewerDid) {
    struct Case {
        const char* viewer;
        const char* placement;  // key of the placement shown
        double pressAt;         // negative: the viewer acts alone
        EngineAdsResult expected;
    };
    const char* const rewarded = "ads.engineads.rewarded_placement_id";
    const char* const still = "ads.engineads.interstitial_placement_id";
    knob("ads.engineads.video_seconds", "4");
    knob("ads.engineads.interstitial_seconds", "3");
    initialize();
    // The four-second video separates the two pressed cases: a press at 1.0 is a skip, while one
    // at 4.2 comes after the end and counts as finished. The three-second interstitial follows the
    // same rule, so a press at 1.0 skips it too.
    for (const Case& c : {Case{"watch", rewarded, -1, EngineAdsResult::Finished},
                          Case{"close_early", rewarded, -1, EngineAdsResult::Skipped},
                          Case{"skip", rewarded, -1, EngineAdsResult::Skipped},
                          Case{"player", rewarded, 1.0, EngineAdsResult::Skipped},
                          Case{"player", rewarded, 4.2, EngineAdsResult::Finished},
                          Case{"random", still, -1, EngineAdsResult::Finished},
                          Case{"player", still, 1.0, EngineAdsResult::Skipped}}) {
        // The table holds setting keys, and the real placement id is looked up here.
        const std::string placement = Settings::current().getString(c.placement);
        SCOPED_TRACE(std::string(c.viewer) + " on " + placement);
        results.clear();
        knob("ads.engineads.viewer", c.viewer);
        ASSERT_TRUE(sdk.isReady(placement));
        sdk.show(placement, record());
        EXPECT_FALSE(sdk.isReady(placement)) << "a placement on screen is not ready";
        if (c.pressAt >= 0) {
            driver.advanceSeconds(c.pressAt);
            EXPECT_TRUE(results.empty());
            pressClose(sdk.page());
            EXPECT_TRUE(results.empty()) << "a result inside the press";
        }
        // Six seconds cover the four-second video plus the one-second reload, so the placement is
        // ready again for the next case, which may reuse it.
        driver.advanceSeconds(6);
        EXPECT_EQ(results, std::vector<EngineAdsResult>{c.expected});
        EXPECT_TRUE(sdk.isReady(placement)) << "the placement loads again after a show";
    }
}

TEST_F(AdEngineTest, ShowThatCannotRunFailsInALaterFrame) {
    sdk.show("rewardedVideo", record());
    EXPECT_TRUE(results.empty()) << "before initialisation; the answer came inside the call";
    driver.advanceFrames(1);
    EXPECT_EQ(results, std::vector<EngineAdsResult>{EngineAdsResult::Failed});

    initialize();
    results.clear();
    sdk.show("noSuchPlacement", record());
    // Nobody presses close in this test, so the first valid show stays up and blocks the second.
    knob("ads.engineads.viewer", "player");
    sdk.show(record());
    sdk.show(record());  // while the first is up
    EXPECT_TRUE(results.empty());
    driver.advanceFrames(1);
    // One failure is for the unknown placement and one for the show made while another was up. The
    // show on screen has no result yet.
    EXPECT_EQ(results, (std::vector<EngineAdsResult>{EngineAdsResult::Failed, EngineAdsResult::Failed}));
    EXPECT_TRUE(sdk.showing());
}

TEST_F(AdEngineTest, NoFillKeepsThePlacementUnreadyAndTheSdkRetries) {
    knob("ads.engineads.fill_rate", "0");
    initialize();
    // Long enough for several one-second loads to come back empty.
    driver.advanceSeconds(5);
    EXPECT_FALSE(sdk.isReady());
    knob("ads.engineads.fill_rate", "1");
    // The retry under way was drawn before the change; the one after it fills.
    driver.advanceSeconds(2.1);
    // 2.1 seconds span the rest of a one-second load and one more full load, so this also expects
    // no long pause between retries.
    EXPECT_TRUE(sdk.isReady()) << "a later fill should reach a placement that kept trying";
}

TEST_F(AdEngineTest, UnsupportedDeviceNeverBecomesReady) {
    // The service already exists at this point, so support has to be read from the setting
    // afterwards and not fixed at construction.
    knob("ads.engineads.supported", "false");
    EXPECT_FALSE(sdk.isSupported());
    // The fill rate is still 1 and the helper waits past the load time, so only the missing
    // support can keep the placement unready.
    initialize();
    EXPECT_FALSE(sdk.isInitialized());
    EXPECT_FALSE(sdk.isReady());
}

}  // namespace
