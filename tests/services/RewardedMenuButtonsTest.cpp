// The two menu buttons that ask the real hub for a rewarded video: the ad
// test page's toast, and the upgrade offer that a watched video closes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "menus/TestMenu.h"
#include "menus/Watchvideoupgradescript.h"
#include "platform/device/MobileAds.h"
#include "platform/device/Toast.h"
#include "ServicesFixture.h"

namespace {

// Runs two menu buttons against the booted hub and a simulated video, from the click to the
// outcome. bootWithViewer() sets how the viewer behaves and has a video loaded in advance; a test
// then builds its page, clicks and lets waitForTheVideoToEnd() play the ad out. A video watched to
// the end must have its effect, and one closed early must have none.
class RewardedMenuButtons : public servicestest::ServicesFixture {
protected:
    // AdMob fills at once and the viewer does as the test says.
    AdManager& bootWithViewer(const std::string& viewer) {
        // The knobs go in before boot(), so the networks find them when the hub is built.
        knob("ads.admob.fill_rate", "1");
        knob("ads.admob.load_seconds", "0.1");
        knob("ads.admob.video_seconds", "1");
        knob("ads.admob.viewer", viewer);
        engine::Prefs::setString("IsGotWelcomeGift", "true");
        AdManager& hub = boot();
        // With a single entry the rotation has no other network to turn to; the start index is set
        // after the list has been replaced.
        hub.RotationVideoAdsList = {2};
        hub.SetInitialAdIndex(true);
        hub.RequestRewardVideo();
        // Longer than the 0.1 second load time, so the video is ready when a test clicks.
        driver.advanceSeconds(0.5);
        return hub;
    }
    void waitForTheVideoToEnd() {
        driver.advanceFrames(2);
        // An ASSERT in a helper ends the helper and not the test, so the caller's own checks still
        // run after a failure here.
        ASSERT_TRUE(world.service<engine::MobileAds>().showing()) << "no video came up";
        // The limit of 30 makes a video that does not end fail the test instead of hanging it.
        ASSERT_TRUE(driver.advanceUntil([this] { return !world.service<engine::MobileAds>().showing(); }, 30));
        driver.advanceFrames(2);
    }
};

struct ToastCase {
    const char* viewer;
    bool toast;
};
void PrintTo(const ToastCase& c, std::ostream* os) { *os << c.viewer; }

class TestMenuVideo : public RewardedMenuButtons, public ::testing::WithParamInterface<ToastCase> {};

TEST_P(TestMenuVideo, OnlyAVideoWatchedToTheEndSaysSo) {
    bootWithViewer(GetParam().viewer);
    auto* page = world.createObject("TestMenu").addComponent<TestMenu>();
    driver.advanceFrames(1);
    page->Videoclicked();
    waitForTheVideoToEnd();
    const engine::Toast& toast = world.service<engine::Toast>();
    if (GetParam().toast) EXPECT_EQ(toast.text(), "Video Completed...");
    else EXPECT_NE(toast.text(), "Video Completed...");
}

INSTANTIATE_TEST_SUITE_P(Viewers, TestMenuVideo,
                         ::testing::Values(ToastCase{"watch", true}, ToastCase{"close_early", false}),
                         [](const auto& info) { return std::string(info.param.toast ? "Watched" : "ClosedEarly"); });

TEST_F(RewardedMenuButtons, AWatchedVideoClosesTheUpgradeOfferAndGoesOnOnce) {
    AdManager& hub = bootWithViewer("watch");
    hub.Watchvideoupgradelevelcomplete = {4};
    engine::GameObject& offerObject = world.createObject("Watchvideoupgrade");
    // Kept off until the component has its layout list, so that startup does not run on an empty
    // one.
    offerObject.setActive(false);
    auto* offer = offerObject.addComponent<Watchvideoupgradescript>();
    offer->Rewardpopuptypes.emplace_back(&world.createObject("Layout", &offerObject));
    offerObject.setActive(true);  // created: it hides itself

    int wentOn = 0;
    // Level 4 is in the list set above, so the offer opens and the callback is held back until a
    // video has been watched.
    hub.CheckUpgradeUnlockPopup(4, [&] { ++wentOn; });
    ASSERT_TRUE(offerObject.activeSelf());
    offer->WatchvideoUpgradebuttonfunction();
    waitForTheVideoToEnd();
    EXPECT_FALSE(offerObject.activeSelf());
    // Exactly one call: none would leave the player stuck, and two would go on twice.
    EXPECT_EQ(wentOn, 1);
}

TEST_F(RewardedMenuButtons, AVideoClosedEarlyLeavesTheUpgradeOfferOpen) {
    AdManager& hub = bootWithViewer("close_early");
    hub.Watchvideoupgradelevelcomplete = {4};
    engine::GameObject& offerObject = world.createObject("Watchvideoupgrade");
    offerObject.setActive(false);
    auto* offer = offerObject.addComponent<Watchvideoupgradescript>();
    offer->Rewardpopuptypes.emplace_back(&world.createObject("Layout", &offerObject));
    offerObject.setActive(true);

    int wentOn = 0;
    hub.CheckUpgradeUnlockPopup(4, [&] { ++wentOn; });
    offer->WatchvideoUpgradebuttonfunction();
    waitForTheVideoToEnd();
    EXPECT_TRUE(offerObject.activeSelf());
    // The offer is still open, so the callback must not have run yet.
    EXPECT_EQ(wentOn, 0);
}

}  // namespace
