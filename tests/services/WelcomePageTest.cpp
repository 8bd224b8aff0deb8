// The first start's welcome page: the gift, accepting, and the way back to it.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "services/CoinsClaimPopHandler.h"
#include "services/PopupsFixture.h"
#include "services/ServicesFixture.h"
#include "services/WelcomePageHandler.h"

namespace {

using engine::Prefs;

// Builds the page by hand: its panel, button and text exist and the gift is set to 300 before
// wake(), so the handlers find them in place when they wake. The page is already up when a test
// body starts.
class WelcomePageTest : public popuptest::PopupsFixture {
protected:
    servicestest::SceneSlot menu{"Menu", 1, [](engine::World& w) { w.createObject("MenuRoot"); }};
    WelcomePageHandler* welcome = page<WelcomePageHandler>("WelcomePage");
    CoinsClaimPopHandler* claim = page<CoinsClaimPopHandler>("CoinsClaimPopUp");

    WelcomePageTest() {
        hub->IsMenuLoaded = false;  // a first start: boot shows the page
        hub->WelcomeGiftReward = 300;
        welcome->PopUp = &child(welcome->gameObject(), "Panel");
        welcome->ClaimBtn = &button(*welcome->PopUp, "ClaimBtn");
        welcome->Desc = text(*welcome->PopUp, "Desc");
        wake();
    }

    bool open() const { return welcome->gameObject().activeSelf(); }
};

TEST_F(WelcomePageTest, ClaimingWithoutAcceptingPaysAndBringsThePageBackSpent) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(interactable(*welcome->ClaimBtn));
    // The gift is checked as a difference, so the test holds for whatever balance the player
    // starts with.
    const int before = cash();
    engine::LogCapture log;
    welcome->claimBtnClick();

    EXPECT_EQ(cash(), before + 300);
    EXPECT_FALSE(claim->gameObject().activeSelf());
    EXPECT_TRUE(log.contains("-------AdManager RequestAd"));
    EXPECT_TRUE(open());
    EXPECT_FALSE(interactable(*welcome->ClaimBtn));
    // Claiming pays but does not write the key that accepting writes, and even six seconds later
    // the menu is not the active scene.
    EXPECT_FALSE(Prefs::hasKey("IsGotWelcomeGift"));
    driver.advanceSeconds(6);
    EXPECT_NE(world.scenes().activeSceneName(), "Menu");
}

TEST_F(WelcomePageTest, AcceptingLetsThePlayerIntoTheMenuOnce) {
    int menuLoads = 0;
    // The comparison adds 0 or 1, so loads of other scenes do not count; a second load of the menu
    // would make this 2 and fail below.
    world.scenes().onSceneLoaded([&](const std::string& name, int) { menuLoads += name == "Menu"; });
    welcome->Acceptbuttonclicked();
    EXPECT_EQ(Prefs::getString("IsGotWelcomeGift"), "true");
    EXPECT_FALSE(open());
    driver.advanceSeconds(6);
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu");
    EXPECT_EQ(menuLoads, 1);
    EXPECT_FALSE(open());
}

TEST_F(WelcomePageTest, TermsAndPrivacyOpenTheHubsPages) {
    hub->Termofserviceurl = "https://longshot.example/terms";
    hub->Privacypolicyurl = "https://longshot.example/privacy";
    welcome->Termsbuttonclicked();
    welcome->Privacypolicyclicked();
    // Comparing the whole list also fixes the order of the two pages and rules out a third.
    EXPECT_EQ(opener.opened(),
              (std::vector<std::string>{"https://longshot.example/terms", "https://longshot.example/privacy"}));
}

}  // namespace
