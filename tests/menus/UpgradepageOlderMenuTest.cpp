// The older menu's gun page: buying with the mission cash, the arrows at
// both ends and the way into the level scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/prefs/Prefs.h"
#include "state/Loadinganim.h"
#include "state/Upgradepage.h"
#include "support/GameFixture.h"

using engine::Prefs;

namespace {

// The three per-gun lists below get this many entries each, so valid gun indices run from 0 to 19.
constexpr int kGuns = 20;

struct OlderGunPage : testsupport::GameFixture {
    Upgradepage* page = nullptr;

    // The page sits on a root that is off until its references and lists are set, because
    // switching the root on creates the page. The page then hides itself, so a test has to call
    // Upgradeup before it looks at what is shown.
    OlderGunPage() {
        Upgradepage::Initializedata();
        engine::GameObject& root = world.createObject("Upgradepage");
        root.setActive(false);
        page = root.addComponent<Upgradepage>();
        page->Upgradecam = &world.createObject("Upgradecam");
        page->Buytbutton = &world.createObject("Buy", &root);
        page->Playbutton = &world.createObject("Play", &root);
        page->Loadingset = &world.createObject("Loadingset");
        page->Loadingset->setActive(false);
        page->_Pricetext = world.createObject("Price", &root).addComponent<engine::Text>();
        page->Availablecahtext = world.createObject("Cash", &root).addComponent<engine::Text>();
        page->Assigndamage = world.createObject("Damage", &root).addComponent<engine::Text>();
        page->Nextbutton = world.createObject("Next", &root).addComponent<engine::Image>();
        page->Previousbutton = world.createObject("Prev", &root).addComponent<engine::Image>();
        page->Loadingtext = world.createObject("Loadingtext").addComponent<engine::Text>();
        page->Randomloadingtexts = {"Hold your breath"};
        for (int i = 0; i < kGuns; ++i) {
            // Price and damage both follow from the index: gun 3 costs 3000 and has damage 30,
            // while gun 0 costs nothing.
            page->Bikescosts.push_back(i * 1000);
            page->UpgradeWeapons.push_back({i, 10 * i, 5});
            page->Allguns.emplace_back(&world.createObject("Gun" + std::to_string(i)));
        }
        root.setActive(true);  // created: it hides itself and its camera
    }

    // Reads only the object's own switch. The buttons hang below the page's root, so their state
    // can be told apart whether or not the root itself is on.
    bool shown(const engine::Ref<engine::GameObject>& o) const { return o->activeSelf(); }
};

}  // namespace

TEST_F(OlderGunPage, BuyingNeedsTheMissionCashAndTooLittleLeavesTheGunLocked) {
    EXPECT_FALSE(page->gameObject().activeSelf());
    EXPECT_FALSE(shown(page->Upgradecam));
    Upgradepage::Gunindexvalue = 3;
    // One short of gun 3's price of 3000, to test the boundary from below. Index and cash are set
    // before Upgradeup, which fills the texts from them.
    Upgradepage::Addcash(2999);
    page->Upgradeup();
    EXPECT_TRUE(shown(page->Buytbutton));
    EXPECT_FALSE(shown(page->Playbutton));
    EXPECT_EQ(page->_Pricetext->text, "3000");
    EXPECT_EQ(page->Availablecahtext->text, "2999");
    EXPECT_EQ(page->Assigndamage->text, "30");
    EXPECT_TRUE(shown(page->Allguns[3]));
    EXPECT_FALSE(shown(page->Allguns[0]));

    page->Purchasegunnow();
    EXPECT_EQ(Upgradepage::CheckCash(), 2999);
    // The stored string holds one character for each gun, at the gun's index: '0' for locked and
    // '1' for owned.
    EXPECT_EQ(Prefs::getString("Gunsunlocked")[3], '0');

    // Brings the cash to exactly 3000. The exact price has to be enough, and it leaves a balance
    // of 0.
    Upgradepage::Addcash(1);
    page->Purchasegunnow();
    EXPECT_EQ(Upgradepage::CheckCash(), 0);
    EXPECT_EQ(Prefs::getString("Gunsunlocked")[3], '1');
    EXPECT_EQ(page->Availablecahtext->text, "0");
    EXPECT_TRUE(shown(page->Playbutton));
    EXPECT_FALSE(shown(page->Buytbutton));
}

TEST_F(OlderGunPage, TheArrowsStopAtBothEndsAndDimThere) {
    page->Upgradeup();
    page->Prevbuttonclicked();
    EXPECT_EQ(Upgradepage::Gunindexvalue, 0);
    EXPECT_FLOAT_EQ(page->Previousbutton->colour.w, 0.5f);
    EXPECT_FLOAT_EQ(page->Nextbutton->colour.w, 1.0f);
    // From gun 0 it takes 19 presses to reach the last gun, so the last three of these 22 must
    // leave the index at 19.
    for (int i = 0; i < kGuns + 2; ++i) page->Nextbuttonclicked();
    EXPECT_EQ(Upgradepage::Gunindexvalue, kGuns - 1);
    EXPECT_TRUE(shown(page->Allguns[kGuns - 1]));
    EXPECT_FLOAT_EQ(page->Nextbutton->colour.w, 0.5f);
    EXPECT_FLOAT_EQ(page->Previousbutton->colour.w, 1.0f);
}

TEST_F(OlderGunPage, PlayLeavesForTheLevelSceneWithALoadingText) {
    page->Upgradeup();
    ASSERT_TRUE(shown(page->Playbutton));  // gun 0 is owned from the start
    page->Playbuttonclicked();
    EXPECT_EQ(Loadinganim::Levelname, "Ingame");
    EXPECT_TRUE(shown(page->Loadingset));
    // The fixture lists a single loading text, so the result is fixed even if the page draws one
    // at random.
    EXPECT_EQ(page->Loadingtext->text, "Hold your breath");
    EXPECT_FALSE(page->gameObject().activeSelf());
    EXPECT_FALSE(shown(page->Upgradecam));
}
