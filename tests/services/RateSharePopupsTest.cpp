// The rate offer, the rate button and the share offer.

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "platform/core/StaticRegistry.h"
#include "platform/prefs/Prefs.h"
#include "services/CoinsClaimPopHandler.h"
#include "services/RateBtnHandler.h"
#include "services/RatePopHandler.h"
#include "services/SharePopHandler.h"
#include "services/PopupsFixture.h"

namespace {

using engine::Prefs;

// Follows the rate and share offers from opening to payment: what a click stores, what leaves the
// game through the link opener or the companion activity, and when the coins and the claim page
// arrive. One fixture wires the rate and claim pages for the star, rating and menu button tests;
// the share offer has its own. Pages are opened through their static instance after the
// constructor's wake(), and rewards are checked by advancing the driver around the two-second
// mark.
class RatePopupTest : public popuptest::PopupsFixture {
protected:
    RatePopHandler* rate = page<RatePopHandler>("RatePopUp");
    CoinsClaimPopHandler* claim = page<CoinsClaimPopHandler>("CoinsClaimPopUp");

    RatePopupTest() {
        engine::GameObject& root = rate->gameObject();
        rate->PopUp = &child(root, "Panel");
        // Index i holds the star for a click of i + 1, so StarClick(5) lights the whole list.
        for (int i = 0; i < 5; ++i) rate->FillStars.push_back(&child(*rate->PopUp, "Star" + std::to_string(i + 1)));
        rate->RateBtn = &button(*rate->PopUp, "RateBtn");
        rate->ThankYouBtn = &button(*rate->PopUp, "ThankYouBtn");
        rate->Desc = text(*rate->PopUp, "Desc", "Do you like the game?");
        claim->PopUp = &child(claim->gameObject(), "Panel");
        claim->Desc = text(*claim->PopUp, "Desc");
        claim->RewardDesc = text(*claim->PopUp, "RewardDesc");
        wake();
    }

    int litStars() const {
        int lit = 0;
        for (const auto& star : rate->FillStars) lit += star->activeSelf() ? 1 : 0;
        return lit;
    }
};

struct StarCase {
    // Played in order on one freshly opened page, so a later click meets the stars lit by the
    // earlier ones.
    std::vector<int> clicks;
    int lit;
    bool rateShows;  // else the thank-you button
};

void PrintTo(const StarCase& c, std::ostream* os) {
    *os << "stars";
    for (int n : c.clicks) *os << " " << n;
}

class StarClicks : public RatePopupTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarClicks, LightStarsAndOfferTheMatchingButton) {
    RatePopHandler::instance->Open();
    // An assertion, since the count after the clicks means nothing unless the page opened with no
    // star lit.
    ASSERT_EQ(litStars(), 0);
    for (int count : GetParam().clicks) rate->StarClick(count);
    EXPECT_EQ(litStars(), GetParam().lit);
    EXPECT_EQ(rate->RateBtn->activeSelf(), GetParam().rateShows);
    EXPECT_EQ(rate->ThankYouBtn->activeSelf(), !GetParam().rateShows);
}

// The lit count follows the highest click and the button follows the last one: after 5 and then 2,
// five stars are still lit but the thank-you button shows. After 3 and then 4, four are lit and
// the rate button shows.
INSTANTIATE_TEST_SUITE_P(RatePopup, StarClicks,
                         ::testing::Values(StarCase{{5, 2}, 5, false},  // lit stars stay lit
                                           StarCase{{4}, 4, true}, StarCase{{1}, 1, false},
                                           StarCase{{3, 4}, 4, true}));

TEST_F(RatePopupTest, OpeningAgainStartsWithNoStarAndTheHubsText) {
    hub->RateDesc = "Five stars keep us going!";
    RatePopHandler::instance->Open();
    rate->StarClick(5);
    rate->Close();
    RatePopHandler::instance->Open();
    EXPECT_EQ(litStars(), 0);
    EXPECT_FALSE(rate->RateBtn->activeSelf());
    EXPECT_FALSE(rate->ThankYouBtn->activeSelf());
    EXPECT_EQ(rate->Desc->text, "Five stars keep us going!");

    // An empty hub text means the label keeps what it has. The label is changed first, so that the
    // hub's earlier sentence cannot pass for the scene's own text.
    hub->RateDesc.clear();
    rate->Desc->text = "Scene text";
    RatePopHandler::instance->Open();
    EXPECT_EQ(rate->Desc->text, "Scene text");
}

TEST_F(RatePopupTest, RatingOpensTheStoreAndPaysTwoSecondsLater) {
    hub->RateCoins = 50;
    const int before = cash();
    int heard = 0;
    const int id = RatePopHandler::RateSuccessCallBack.subscribe([&] { ++heard; });
    RatePopHandler::instance->Open();
    rate->StarClick(4);
    rate->RateClick();
    // The callback list is static and outlives the test, while the lambda holds a reference to a
    // local counter, so it has to be taken off before the test returns.
    RatePopHandler::RateSuccessCallBack.unsubscribe(id);

    EXPECT_EQ(Prefs::getString("IsRated"), "true");
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"market://details?id=com.longshot.sniper"});
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(rate->gameObject().activeSelf());

    // 1.9 seconds is just short of the payment and the further 0.2 passes it, which pins the delay
    // near two seconds.
    driver.advanceSeconds(1.9);
    EXPECT_EQ(cash(), before);
    EXPECT_FALSE(claim->gameObject().activeSelf());
    driver.advanceSeconds(0.2);
    EXPECT_EQ(cash(), before + 50);
    ASSERT_TRUE(claim->gameObject().activeSelf());
    EXPECT_EQ(claim->Desc->text, "Thank you for Rating!");
    EXPECT_EQ(claim->RewardDesc->text, "Your reward 50 Coins");
}

TEST_F(RatePopupTest, ThankYouPaysNothingAndClosingEndsTheOffer) {
    hub->RateCoins = 50;
    const int before = cash();
    int offerOver = 0;
    hub->RateSuccessEvent = [&] { ++offerOver; };
    RatePopHandler::instance->Open();
    rate->StarClick(2);
    rate->ThankYouClick();
    // Runs past the two-second payment delay, so a reward queued by mistake would have arrived
    // before the checks.
    driver.advanceSeconds(3);

    EXPECT_EQ(Prefs::getString("IsRated"), "true");
    EXPECT_EQ(cash(), before);
    EXPECT_TRUE(opener.opened().empty());
    EXPECT_FALSE(claim->gameObject().activeSelf());
    // The hub hears once that the offer is over, although no store was opened and nothing was
    // paid.
    EXPECT_EQ(offerOver, 1);
}

TEST_F(RatePopupTest, ResettingTheStaticsDropsEverySubscriber) {
    int heard = 0;
    RatePopHandler::RateSuccessCallBack.subscribe([&] { ++heard; });
    // Nothing is unsubscribed by hand here; the reset alone has to empty the list, or the emit
    // below would raise the counter.
    engine::StaticRegistry::resetAll();
    RatePopHandler::RateSuccessCallBack.emit();
    EXPECT_EQ(heard, 0);
}

class RateButtonTest : public RatePopupTest {
protected:
    // Initialised after the base constructor, so the button joins a canvas that is already awake.
    engine::GameObject& rateButton = button(canvas, "MenuRateButton");

    // Kept out of the constructor so that a test can store "IsRated" before the handler starts and
    // reads it.
    void addHandler() {
        rateButton.addComponent<RateBtnHandler>();
        driver.advanceFrames(1);
    }
};

TEST_F(RateButtonTest, OpensTheOfferUntilThePlayerHasRated) {
    addHandler();
    ASSERT_TRUE(interactable(rateButton));
    rateButton.getComponent<engine::Button>()->press();
    driver.advanceFrames(1);
    ASSERT_TRUE(rate->gameObject().activeSelf());
    rate->StarClick(1);
    rate->ThankYouClick();
    // No frame runs in between: the button has to react during the click itself.
    EXPECT_FALSE(interactable(rateButton));
}

TEST_F(RateButtonTest, StaysDisabledOnceRated) {
    Prefs::setString("IsRated", "true");
    addHandler();
    EXPECT_FALSE(interactable(rateButton));
}

TEST_F(RateButtonTest, AButtonHiddenWhileThePlayerRatesIsDisabledWhenShownAgain) {
    addHandler();
    // While hidden, the button must still not miss the rating: it is checked right after being
    // shown again, with no frame in between.
    rateButton.setActive(false);
    RatePopHandler::instance->Open();
    rate->StarClick(5);
    rate->RateClick();
    rateButton.setActive(true);
    EXPECT_FALSE(interactable(rateButton));
}

class SharePopupTest : public popuptest::PopupsFixture {
protected:
    SharePopHandler* share = page<SharePopHandler>("SharePopUp");
    CoinsClaimPopHandler* claim = page<CoinsClaimPopHandler>("CoinsClaimPopUp");

    SharePopupTest() {
        share->PopUp = &child(share->gameObject(), "Panel");
        share->CloseBtn = &button(*share->PopUp, "CloseBtn");
        share->Desc = text(*share->PopUp, "Desc", "Tell your friends");
        // Just the description is wired on the claim page here. Its panel, close button and reward
        // line stay unset, and the sharing test still expects the page to open.
        claim->Desc = text(claim->gameObject(), "Desc");
        hub->ShareUrl = "https://longshot.example/share";
        hub->ShareCoins = 20;
        wake();
    }
};

TEST_F(SharePopupTest, SharingPostsTheLinkAndPaysTwoSecondsLater) {
    hub->ShareDesc = "Share and get 20 coins";
    const int before = cash();
    SharePopHandler::instance->Open();
    EXPECT_EQ(share->Desc->text, "Share and get 20 coins");
    share->ShareClick();

    EXPECT_EQ(Prefs::getString("IsFBShared"), "true");
    EXPECT_EQ(activity.lastCall("FBShare"), std::vector<std::string>{"https://longshot.example/share"});
    EXPECT_FALSE(share->gameObject().activeSelf());
    driver.advanceSeconds(2.1);
    EXPECT_EQ(cash(), before + 20);
    ASSERT_TRUE(claim->gameObject().activeSelf());
    EXPECT_EQ(claim->Desc->text, "Thank you for Sharing!");
}

TEST_F(SharePopupTest, AFailedShareReachesTheCallerUnpaidWithTheKeyWritten) {
    const int before = cash();
    SharePopHandler::instance->Open();
    // Makes the companion call throw. The exception passes through ShareClick to the caller, and
    // since the key is already written by then it stays "true" although no coins follow.
    activity.failNext("FBShare");
    EXPECT_THROW(share->ShareClick(), engine::CompanionCallFailed);
    driver.advanceSeconds(3);
    EXPECT_EQ(Prefs::getString("IsFBShared"), "true");
    EXPECT_EQ(cash(), before);
    EXPECT_FALSE(claim->gameObject().activeSelf());
}

}  // namespace
