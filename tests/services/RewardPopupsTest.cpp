// The coins-claim pop-up, the daily reward and the entrance of a pop-up.

#include <gtest/gtest.h>

#include <ostream>

#include "platform/prefs/Prefs.h"
#include "services/CoinsClaimPopHandler.h"
#include "services/Dailyrewardscript.h"
#include "services/PopupsFixture.h"

namespace {

using engine::Prefs;

// Covers the two pages that hand out rewards: the claim page with its wording, slide-in and bonus
// video, and the daily page with its panel rotation and delayed claim buttons. The tests open a
// page directly and play the ad's part themselves by telling the hub through
// VideoWatchedSuccessfully how the video ended. Delays and animations progress as the driver is
// advanced. What carries from one daily launch to the next is the stored panel number, as launch()
// builds the page anew.
class CoinsClaimTest : public popuptest::PopupsFixture {
protected:
    CoinsClaimPopHandler* claim = page<CoinsClaimPopHandler>("CoinsClaimPopUp");

    CoinsClaimTest() {
        claim->PopUp = &child(claim->gameObject(), "Panel");
        claim->CloseBtn = &button(*claim->PopUp, "CloseBtn");
        claim->Desc = text(*claim->PopUp, "Desc", "Your gift is here!");
        claim->RewardDesc = text(*claim->PopUp, "RewardDesc");
        wake();
    }
};

struct ClaimText {
    RewardDescType desc;
    const char* thanks;
};

// Prints the enumerator's number, since a scoped or plain enum has no text of its own.
void PrintTo(const ClaimText& c, std::ostream* os) { *os << static_cast<int>(c.desc); }

class ClaimTexts : public CoinsClaimTest, public ::testing::WithParamInterface<ClaimText> {};

TEST_P(ClaimTexts, SayWhatPaidAndHowMuch) {
    claim->Open(100, GetParam().desc);
    EXPECT_TRUE(claim->gameObject().activeSelf());
    EXPECT_EQ(claim->Desc->text, GetParam().thanks);
    EXPECT_EQ(claim->RewardDesc->text, "Your reward 100 Coins");
}

// Notification and Other blank the label, while WelcomeGift leaves it alone, so the fixture's
// "Your gift is here!" must survive the opening.
INSTANTIATE_TEST_SUITE_P(CoinsClaim, ClaimTexts,
                         ::testing::Values(ClaimText{RewardDescType::WatchVideo, "Thank you for Watching!"},
                                           ClaimText{RewardDescType::Sharing, "Thank you for Sharing!"},
                                           ClaimText{RewardDescType::Rating, "Thank you for Rating!"},
                                           ClaimText{RewardDescType::Notification, ""},
                                           ClaimText{RewardDescType::Other, ""},
                                           ClaimText{RewardDescType::WelcomeGift, "Your gift is here!"}));

// A payment that lands while the game is paused still slides in and still
// offers its close button.
TEST_F(CoinsClaimTest, SlidesInAndOffersCloseLaterEvenWhilePaused) {
    // With a time scale of 0 anything run on game time would stand still, so the slide and the
    // close button have to run on unscaled time.
    world.setTimeScale(0);
    claim->Open(10, RewardDescType::Other);
    EXPECT_FLOAT_EQ(claim->PopUp->transform().localPosition().y, 1000);
    driver.advanceSeconds(0.5);
    EXPECT_NEAR(claim->PopUp->transform().localPosition().y, 0, 1e-3);
    // 2.4 seconds after the opening the close button still has scale 0; at 3.1 seconds it is at
    // full size.
    driver.advanceSeconds(1.9);
    EXPECT_NEAR(claim->CloseBtn->transform().localScale().x, 0, 1e-3);
    driver.advanceSeconds(0.7);
    EXPECT_NEAR(claim->CloseBtn->transform().localScale().x, 1, 1e-3);
    EXPECT_NEAR(claim->CloseBtn->transform().localScale().y, 1, 1e-3);
}

TEST_F(CoinsClaimTest, AnotherWatchedVideoPaysTheBonusWithoutASecondPage) {
    hub->RewardToWatchAnotherVideo = 75;
    claim->Open(100, RewardDescType::WatchVideo);
    // Read after Open, so the difference below is the bonus alone.
    const int before = cash();
    claim->WatchVideoClick();
    hub->VideoWatchedSuccessfully(true);

    EXPECT_EQ(cash(), before + 75);
    EXPECT_FALSE(claim->gameObject().activeSelf());
    // Both messages are expected, in this order; they differ in the capital letter of "Coins".
    EXPECT_EQ(toasts(), (std::vector<std::string>{"75 coins added successfully", "75 Coins added successfully"}));
}

TEST_F(CoinsClaimTest, ASkippedVideoChangesNothing) {
    hub->RewardToWatchAnotherVideo = 75;
    claim->Open(100, RewardDescType::WatchVideo);
    const int before = cash();
    claim->WatchVideoClick();
    hub->VideoWatchedSuccessfully(false);

    EXPECT_EQ(cash(), before);
    EXPECT_TRUE(claim->gameObject().activeSelf());
    EXPECT_EQ(claim->RewardDesc->text, "Your reward 100 Coins");
    EXPECT_TRUE(toasts().empty());
}

class DailyRewardTest : public popuptest::PopupsFixture {
protected:
    // A launch: the page is made anew and reads what the last one stored.
    Dailyrewardscript* launch() {
        if (Dailyrewardscript::Obj) {
            world.destroy(Dailyrewardscript::Obj->gameObject());
            // Gives the destroyed page a frame to go before the next one is built.
            driver.advanceFrames(1);
        }
        // The canvas is off while the page is put together, so it starts up in wake() with its
        // lists already filled.
        canvas.setActive(false);
        daily = page<Dailyrewardscript>("DailyReward");
        for (int i = 0; i < 3; ++i)
            daily->Rewardpopuptypes.push_back(&child(daily->gameObject(), "Panel" + std::to_string(i)));
        for (int i = 0; i < 2; ++i)
            daily->Allclaimsbuttons.push_back(&button(daily->gameObject(), "Claim" + std::to_string(i)));
        wake();
        return daily;
    }
    int shownPanel() const { return shownIndex(daily->Rewardpopuptypes); }
    // True when all claim buttons show. False means that at least one is hidden, not that both
    // are.
    bool claimsShown() const {
        for (const auto& b : daily->Allclaimsbuttons)
            if (!b->activeSelf()) return false;
        return true;
    }

    // Null until launch() has run, so shownPanel() and claimsShown() may be called after it and
    // not before.
    Dailyrewardscript* daily = nullptr;
};

TEST_F(DailyRewardTest, EachLaunchShowsTheNextPanel) {
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        launch();
        ASSERT_FALSE(daily->gameObject().activeSelf());
        daily->EnableDailyrewardpopup();
        EXPECT_TRUE(daily->gameObject().activeSelf());
        shown.push_back(shownPanel());
    }
    // Three panels and four launches: the fourth wraps to panel 0 and leaves 1 stored for the
    // next.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(Prefs::getInt("Dailyrewardpopup"), 1);
    EXPECT_TRUE(hub->Sessionpopupopened);
}

TEST_F(DailyRewardTest, AStoredPanelPastTheEndStartsAgain) {
    // 7 lies beyond the last index, 2, and has to fall back to panel 0 instead of reaching outside
    // the list.
    Prefs::setInt("Dailyrewardpopup", 7);
    launch()->EnableDailyrewardpopup();
    EXPECT_EQ(shownPanel(), 0);
}

TEST_F(DailyRewardTest, ClaimButtonsComeAfterThreeSecondsAndWaitForTheMenuAd) {
    launch()->EnableDailyrewardpopup();
    EXPECT_FALSE(claimsShown());
    driver.advanceSeconds(2.9);
    EXPECT_FALSE(claimsShown());
    driver.advanceSeconds(0.2);
    EXPECT_TRUE(claimsShown());

    daily->ClaimRewardbuttonfunction();
    EXPECT_FALSE(daily->gameObject().activeSelf());
    // Raised before the page opens again. Five seconds would be enough without the ad, but the
    // buttons stay away, and once the flag drops a full three seconds are counted from that
    // moment.
    hub->IsMenuadloaded = true;
    daily->Open();
    driver.advanceSeconds(5);
    EXPECT_FALSE(claimsShown());
    hub->IsMenuadloaded = false;
    driver.advanceSeconds(2.9);
    EXPECT_FALSE(claimsShown());
    driver.advanceSeconds(0.2);
    EXPECT_TRUE(claimsShown());
}

TEST_F(DailyRewardTest, AWatchedVideoClosesThePageASkippedOneDoesNot) {
    launch()->EnableDailyrewardpopup();
    daily->Watchvideorewardbuttonfunction();
    hub->VideoWatchedSuccessfully(false);
    EXPECT_TRUE(daily->gameObject().activeSelf());
    // The skipped video used up the first request, so the button is pressed again before the next
    // outcome is reported.
    daily->Watchvideorewardbuttonfunction();
    hub->VideoWatchedSuccessfully(true);
    EXPECT_FALSE(daily->gameObject().activeSelf());
}

}  // namespace
