/*
 * Drives the AudienceNetwork service through simulated time and checks which events an ad reports,
 * and in what order. Settings fix the fill, the load time and the viewer's behaviour, so no
 * outcome is left to chance. An ad is made by the fixture, loaded, given time to answer and then
 * shown, and its events land as words in a shared journal that the tests compare whole. An extra
 * event, a missing one or a swapped pair therefore fails alike.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AdTestKit.h"
#include "platform/device/AudienceNetwork.h"

using namespace engine;
using adtest::AdWorld;

namespace {

using Journal = std::vector<std::string>;

class AdAudienceTest : public AdWorld {
protected:
    AudienceNetwork& sdk = world.service<AudienceNetwork>();
    GameObject& owner = world.createObject("AdHandler");

    AdAudienceTest() {
        sdk.initialize();
        knob("ads.audience.fill_rate", "1");
        knob("ads.audience.load_seconds", "1");
        knob("ads.audience.validation_rate", "1");
    }
    // Subscribes before the caller can load, so no event of the ad is missed. Ads made in one test
    // write to the same journal without saying which of them spoke.
    std::shared_ptr<AudienceAd> make(bool rewarded) {
        auto ad = rewarded ? sdk.createRewarded("placement") : sdk.createInterstitial("placement");
        ad->registerWith(owner);
        ad->onDidLoad.subscribe(note("load"));
        ad->onDidFailWithError.subscribe([this](const std::string& m) { journal.push_back("error: " + m); });
        ad->onWillLogImpression.subscribe(note("impression"));
        ad->onDidClick.subscribe(note("click"));
        ad->onDidClose.subscribe(note("close"));
        ad->onDidSucceed.subscribe(note("validated"));
        ad->onDidFail.subscribe(note("not validated"));
        return ad;
    }
};

TEST_F(AdAudienceTest, NoFillIsAnErrorEventAfterTheLatency) {
    knob("ads.audience.fill_rate", "0");
    knob("ads.audience.no_fill_message", "No fill");
    auto ad = make(false);
    ad->load();
    // 0.9 and then 0.2 seconds put the two checks on either side of the one-second load time.
    driver.advanceSeconds(0.9);
    EXPECT_EQ(journal, Journal{});
    driver.advanceSeconds(0.2);
    EXPECT_EQ(journal, Journal{"error: No fill"});
    EXPECT_FALSE(ad->isValid());
}

TEST_F(AdAudienceTest, RewardedVideoIsValidatedOnlyWhenWatchedAndValidatedByTheServer) {
    struct Case {
        const char* viewer;
        const char* validation;
        Journal expected;
    };
    knob("ads.audience.video_seconds", "3");
    // An early close yields neither validation event, even with a validation rate of 1; the
    // server's verdict matters only after a full watch.
    for (const Case& c : {Case{"watch", "1", {"load", "impression", "validated", "close"}},
                          Case{"watch", "0", {"load", "impression", "not validated", "close"}},
                          Case{"close_early", "1", {"load", "impression", "close"}}}) {
        SCOPED_TRACE(std::string(c.viewer) + " validation " + c.validation);
        journal.clear();
        knob("ads.audience.viewer", c.viewer);
        knob("ads.audience.validation_rate", c.validation);
        auto ad = make(true);
        ad->load();
        driver.advanceSeconds(1.1);
        ASSERT_TRUE(ad->show());
        EXPECT_FALSE(ad->isValid()) << "a shown ad is spent";
        // Five seconds outlast the three-second video and leave time for the closing events.
        driver.advanceSeconds(5);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(AdAudienceTest, PressingTheAdClicksItAndTheCloseButtonClosesIt) {
    // With this viewer nothing closes the ad by itself, so the presses below decide what happens.
    knob("ads.audience.viewer", "player");
    auto ad = make(false);
    ad->load();
    driver.advanceSeconds(1.1);
    ASSERT_TRUE(ad->show());
    Transform* body = sdk.page()->transform().find("AdBody");
    ASSERT_NE(body, nullptr);
    events.click(RectTransform::of(body->gameObject()).screenCenter());
    pressClose(sdk.page());
    // Both presses come before a frame has run since the show, so even the impression is still
    // waiting. The frames that follow deliver the three events in order.
    EXPECT_EQ(journal, Journal{"load"});
    driver.advanceFrames(2);
    EXPECT_EQ(journal, (Journal{"load", "impression", "click", "close"}));
}

TEST_F(AdAudienceTest, DisposedAdOrGoneOwnerHearsNothing) {
    // Two ways to silence an ad while its load is under way. Both ads share the journal, so one
    // empty journal after two seconds, twice the load time, covers both.
    auto disposed = make(false);
    disposed->load();
    disposed->dispose();
    auto orphan = make(false);
    orphan->load();
    world.destroy(owner);
    driver.advanceSeconds(2);
    EXPECT_EQ(journal, Journal{});
    EXPECT_FALSE(disposed->isValid());
}

}  // namespace
