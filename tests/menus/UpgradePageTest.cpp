// The gun shop: the level-5 offer, browsing the guns (which chooses the
// mission gun), the arrows' block while a gun assembles, buying, and the
// scene each mode and level loads.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "menus/LevelselectionPage.h"
#include "menus/MoveEffectHandlerGun.h"
#include "menus/UpgradePage.h"
#include "mission/UIcontrol.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "player/playercontroller.h"
#include "state/Loadinganim.h"
#include "state/StoreManager.h"
#include "support/GameFixture.h"

using engine::Prefs;

namespace {

// Runs the gun shop on twenty empty models and checks gun shown, label, coins and locks. Open()
// picks the starting gun, Next() and Prev() move from it and write it to
// playercontroller::Gunindexvalue, BuyGun() pays for it, and ShowLevelSelection() turns mode and
// level into a scene name. Coins, locks and open levels are stored, while the chosen gun, mode and
// level are statics, so a test sets what it needs before the step that reads it. Arrow presses are
// ignored while a gun assembles, which is why settle() stands between many steps.
constexpr int kModels = 20;

struct Shop : testsupport::GameFixture {
    UpgradePage* page = nullptr;

    Shop() {
        engine::GameObject& root = world.createObject("UpgradePage");
        page = root.addComponent<UpgradePage>();
        page->MenuSet = &world.createObject("MenuSet", &root);
        page->GunParent = &world.createObject("GunParent", &root);
        page->GunParent->transform().setLocalPosition({0, 1, 4});
        // A model's place in the list is its gun index, and Index and Gunindexvalue are compared
        // with it, so the order must be kept.
        for (int i = 0; i < kModels; ++i)
            page->AllUpgrades.emplace_back(&world.createObject("Gun" + std::to_string(i), page->GunParent.get()));
        page->PlayText = world.createObject("PlayText", &root).addComponent<engine::Text>();
        page->NextBtn = &world.createObject("NextBtn", &root);
        page->PrevBtn = &world.createObject("PrevBtn", &root);
        page->WatchVideoBtn = &world.createObject("WatchVideoBtn", &root);
        page->AnimImg = &world.createObject("AnimImg", &root);
        root.setActive(false);
    }

    std::string label() const { return page->PlayText->text; }
    bool shown(const engine::Ref<engine::GameObject>& o) const { return o->activeSelf(); }
    // Gives -1 when no model is on. A second model on fails the test but does not stop the loop,
    // which then returns the later index.
    int shownModel() const {
        int found = -1;
        for (int i = 0; i < kModels; ++i)
            if (page->AllUpgrades[static_cast<size_t>(i)]->activeSelf()) {
                EXPECT_EQ(found, -1) << "two models shown";
                found = i;
            }
        return found;
    }
    // Past the assembly, so the arrows take the next press.
    void settle() { driver.advanceSeconds(0.7); }
};

// One opening of the shop: the balance and levels before it, whether the offer is made, and the
// coins expected after opening and after buying. Without an offer nothing is bought, and the last
// number is not looked at.
struct OfferCase {
    const char* name;
    int level, levelsOpen, balance;
    bool offered;
    int balanceOnOpen, balanceAfterBuy;
};

}  // namespace

TEST_F(Shop, TheLevelFiveOfferTopsTheBalanceUpToTheEleventhGunsPriceOnly) {
    // The offer lifts the balance to 5000 but never lowers it: 1200 becomes 5000 and buying leaves
    // 0, while 7000 stays and buying leaves 2000. It needs both level 5 and six levels open;
    // changing either one leaves 1200 alone.
    const std::vector<OfferCase> cases = {
        {"short of the price", 5, 6, 1200, true, 5000, 0},
        {"already rich enough", 5, 6, 7000, true, 7000, 2000},
        {"exactly 4999", 5, 6, 4999, true, 5000, 0},
        {"another level", 4, 6, 1200, false, 1200, 1200},
        {"other levels open", 5, 5, 1200, false, 1200, 1200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have bought this gun. Still owned, it would be labelled "Select" and
        // there would be nothing left to buy.
        Prefs::deleteKey(StoreManager::GunUnlock[10]);
        StoreManager::SET_COINS(c.balance);
        Prefs::setInt(StoreManager::LEVELS_UNLOCK, c.levelsOpen);
        LevelselectionPage::CurrentLevel = c.level;
        // An offered case leaves gun 10 chosen, so the choice goes back to 0, where the cases
        // without an offer expect the shop to open.
        playercontroller::Gunindexvalue = 0;
        // No time passes in this loop, so the flag is cleared by hand instead of being left from
        // the opening before.
        page->isGunAssembled = false;

        page->Open();
        EXPECT_EQ(StoreManager::GET_COINS(), c.balanceOnOpen);
        EXPECT_EQ(shown(page->AnimImg), c.offered);
        EXPECT_FALSE(shown(page->WatchVideoBtn));
        if (!c.offered) {
            EXPECT_EQ(page->Index, 0);
            EXPECT_EQ(label(), "Select");
            continue;
        }
        EXPECT_EQ(page->Index, 10);
        EXPECT_EQ(playercontroller::Gunindexvalue, 10);
        EXPECT_EQ(shownModel(), 10);
        EXPECT_EQ(label(), "$ 5000");

        page->BuyGun();  // one press buys it
        EXPECT_EQ(StoreManager::GET_COINS(), c.balanceAfterBuy);
        EXPECT_EQ(Prefs::getString("Gun11"), "Unlock");
        EXPECT_EQ(Prefs::getString("Gun11_Original"), "Unlock");
        EXPECT_EQ(label(), "Select");
        page->Close();
    }

    // Once owned, the shop still opens on it with six levels open, and pays nothing.
    UpgradePage::UnlockGun(10);
    Prefs::setInt(StoreManager::LEVELS_UNLOCK, 6);
    StoreManager::SET_COINS(100);
    LevelselectionPage::CurrentLevel = 6;
    page->Open();
    EXPECT_EQ(page->Index, 10);
    EXPECT_FALSE(shown(page->AnimImg));
    EXPECT_EQ(StoreManager::GET_COINS(), 100);
}

TEST_F(Shop, AFreshInstallShowsGunZeroAsSelectAndWritesTheGunKeys) {
    page->Open();
    EXPECT_EQ(page->Index, 0);
    EXPECT_EQ(shownModel(), 0);
    EXPECT_EQ(label(), "Select");
    EXPECT_TRUE(shown(page->NextBtn));
    EXPECT_FALSE(shown(page->PrevBtn));
    // The keys count from 1 and the guns from 0: gun 0 is "Gun1" and the last, gun 19, is "Gun20".
    EXPECT_EQ(Prefs::getString("Gun1"), "Unlock");
    EXPECT_EQ(Prefs::getString("Gun2"), "Lock");
    EXPECT_EQ(Prefs::getString("Gun20"), "Lock");
    EXPECT_EQ(Prefs::getInt("OneTimeInGame", -1), 0);
}

TEST_F(Shop, BrowsingChoosesTheMissionGunAndStopsAtBothEnds) {
    page->Open();
    settle();
    page->Prev();  // from gun 0
    EXPECT_EQ(page->Index, 0);
    EXPECT_FALSE(shown(page->PrevBtn));
    // A press at the end of the row can start an assembly without moving, as Next() does on the
    // last model below, so the next arrow waits for it.
    settle();

    page->Next();
    EXPECT_EQ(page->Index, 1);
    EXPECT_EQ(playercontroller::Gunindexvalue, 1);  // a locked gun too
    EXPECT_EQ(shownModel(), 1);
    EXPECT_EQ(label(), "$ 5000");
    EXPECT_TRUE(shown(page->PrevBtn));

    // The shop opens on the gun stored here, which saves 18 presses from gun 1 to gun 19, with a
    // wait after each.
    playercontroller::Gunindexvalue = kModels - 1;
    page->Close();
    page->Open();
    settle();
    EXPECT_TRUE(shown(page->PrevBtn));
    page->Next();  // from the last model: it stays, and assembles again
    EXPECT_EQ(page->Index, kModels - 1);
    EXPECT_EQ(shownModel(), kModels - 1);
    EXPECT_FALSE(shown(page->NextBtn));
    EXPECT_TRUE(page->isGunAssembled);
    EXPECT_EQ(label(), "$ 200000");
}

TEST_F(Shop, AnArrowPressedTwiceWithinTheAssemblyMovesOneStep) {
    page->Open();
    settle();
    page->Next();
    // The presses come 0.3, 0.5 and 0.65 seconds after the step, and only the last one counts. So
    // the block lasts beyond half a second, and an ignored press does not begin it anew.
    driver.advanceSeconds(0.3);
    page->Next();
    EXPECT_EQ(page->Index, 1);
    driver.advanceSeconds(0.2);
    page->Prev();
    EXPECT_EQ(page->Index, 1);
    driver.advanceSeconds(0.15);  // 0.65 s after the step
    page->Prev();
    EXPECT_EQ(page->Index, 0);

    // Leaving the page mid-assembly does not keep the arrows blocked.
    page->Close();
    // The page was closed straight after the Prev() that moved, with that gun's assembly barely
    // begun.
    page->Open();
    settle();
    page->Next();
    EXPECT_EQ(page->Index, 1);
}

TEST_F(Shop, BuyingNeedsTheWholePriceAndTooFewCoinsChangeNothing) {
    page->Open();
    settle();
    page->Next();  // gun 1, 5000
    // One coin short of the price, the closest balance that must still be refused.
    StoreManager::SET_COINS(4999);
    page->BuyGun();
    page->ShowLevelSelection();  // on a locked gun this buys too, and loads nothing
    driver.advanceSeconds(0.2);
    EXPECT_EQ(StoreManager::GET_COINS(), 4999);
    EXPECT_EQ(Prefs::getString("Gun2"), "Lock");
    EXPECT_EQ(label(), "$ 5000");

    // One coin over, so the 1 left shows that the price is subtracted and the balance not simply
    // emptied.
    StoreManager::SET_COINS(5001);
    page->BuyGun();
    EXPECT_EQ(StoreManager::GET_COINS(), 1);
    EXPECT_EQ(Prefs::getString("Gun2"), "Unlock");
    EXPECT_EQ(Prefs::getString("Gun2_Original"), "Unlock");
    EXPECT_EQ(label(), "Select");
    page->BuyGun();  // owned now: the same press plays, it does not charge again
    EXPECT_EQ(StoreManager::GET_COINS(), 1);
}

TEST_F(Shop, TheSceneLoadedFollowsTheModeAndTheLevel) {
    struct Case {
        bool career, challenge;
        int level;
        std::string scene;
    };
    // The same number can lead elsewhere in another mode: level 3 loads Theme_3 in career and
    // nothing when neither mode is set. Career goes back to Theme_1 at level 8, and challenge
    // level 21 has no scene, so its name stays empty.
    const std::vector<Case> cases = {
        {true, false, 1, "Theme_1"},   {true, false, 3, "Theme_3"},  {true, false, 7, "Theme_3"},
        {true, false, 8, "Theme_1"},   {false, true, 12, "Theme_2"}, {false, true, 11, "Theme_1"},
        {false, true, 21, ""},         {false, false, 3, ""},
    };
    // A fresh shop opens on gun 0, which is owned, so ShowLevelSelection() goes on to the scene
    // instead of trying to buy.
    page->Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("career {} challenge {} level {}", c.career, c.challenge, c.level));
        UIcontrol::isCareerMode = c.career;
        UIcontrol::isChallengeMode = c.challenge;
        LevelselectionPage::CurrentLevel = c.level;
        // A name that no case expects. It shows that the call clears the old one at once, and that
        // an empty result is not a leftover.
        Loadinganim::Levelname = "stale";
        page->ShowLevelSelection();
        EXPECT_EQ(Loadinganim::Levelname, "");  // nothing loads before the delay
        driver.advanceSeconds(0.15);
        EXPECT_EQ(Loadinganim::Levelname, c.scene);
    }
}

TEST_F(Shop, AGunPartFliesInFromItsSideAndEndsAtRest) {
    // The part hangs under gun 1, which is hidden while gun 0 is shown, so the step to gun 1 is
    // what sends it flying.
    engine::GameObject& part = world.createObject("Scope", page->AllUpgrades[1].get());
    part.transform().setLocalPosition({0.1f, 0.2f, 0});
    auto* fly = part.addComponent<MoveEffectHandlerGun>();
    fly->_moveMode = eMOVE_MODE::Left;
    fly->moveTime = 0.4f;

    page->Open();
    settle();
    page->Next();
    driver.advanceSeconds(0.15);  // the parts start after 0.1 s
    EXPECT_LT(part.transform().localPosition().x, -100.0f);  // far off to the left
    driver.advanceSeconds(1);
    EXPECT_NEAR(part.transform().localPosition().x, 0.1f, 1e-3f);
    EXPECT_NEAR(part.transform().localPosition().y, 0.2f, 1e-3f);

    // Caught mid-flight, it starts again from its rest place, not from where it was.
    fly->ShowGunAssembleAnim();
    driver.advanceSeconds(0.2);
    fly->ShowGunAssembleAnim();
    // Counted from the second call, this is longer than the 0.4 second flight. Had that call taken
    // the mid-flight position as the rest place, the part would end far to the left.
    driver.advanceSeconds(0.5);
    EXPECT_NEAR(part.transform().localPosition().x, 0.1f, 1e-3f);
}

TEST_F(Shop, ATestShotKicksTheGunBackAndFlashesOnlyItsMuzzle) {
    engine::GameObject& model = *page->AllUpgrades[0];
    model.transform().setLocalPosition({0, 0, 0.5f});
    auto* flash = world.createObject("MuzzleFlash", &model).addComponent<engine::ParticleSystem>();
    auto* smoke = world.createObject("Smoke", &model).addComponent<engine::ParticleSystem>();
    // Playing before the shop opens, so that its silence afterwards shows Open() stopped it.
    flash->play();

    page->Open();  // a gun shown starts quiet
    EXPECT_FALSE(flash->isPlaying());
    // Stopped by hand, so if it were playing after the shot, the shot would have started it.
    smoke->stop();
    page->Shoot();
    EXPECT_TRUE(flash->isPlaying());
    EXPECT_FALSE(smoke->isPlaying());
    // One frame is enough to see the kick: z falls from its rest at 0.5 to below 0. The 0.6
    // seconds after it give the gun time to come back.
    driver.advanceFrames(1);
    EXPECT_LT(model.transform().localPosition().z, 0.0f);  // kicked back
    driver.advanceSeconds(0.6);
    EXPECT_NEAR(model.transform().localPosition().z, 0.5f, 1e-3f);
}
