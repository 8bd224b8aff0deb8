// The bot's way through the page manager's menu, on the real content: from
// boot to the scene of the mission it was asked for, pressing only what a
// player would, and refusing what a player could not reach.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/BootRun.h"
#include "app/MenuRun.h"
#include "content/Content.h"
#include "menus/LevelselectionPage.h"
#include "menus/Menupage.h"
#include "mission/InGameUIManager.h"
#include "mission/UIcontrol.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "player/playercontroller.h"
#include "services/Dailyrewardscript.h"
#include "state/StoreManager.h"
#include "platform/core/StaticRegistry.h"
#include "platform/prefs/PreferenceStore.h"

using app::AutoplayMode;
using engine::Prefs;

namespace {

constexpr double kFrame = 1.0 / 60;

// One install of the game: its own save and world, every static put back
// when it goes. A table of cases plays one install per case.
struct Install {
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::openInMemory();
    engine::World world;
    std::ostringstream log;
    bool helpOpened = false;

    Install() {
        content::registerAll();
        engine::PreferenceStore::setCurrent(store.get());
        world.addSubsystem(*store);
    }
    ~Install() {
        engine::StaticRegistry::resetAll();
        engine::PreferenceStore::setCurrent(nullptr);
    }

    // A player who has taken the welcome gift and learnt the controls.
    static void returningPlayer() {
        Prefs::setString("IsGotWelcomeGift", "true");
        Prefs::setInt("Help", 1);
    }

    std::optional<std::string> boot() {
        if (auto failed = app::bootToMenu(world, kFrame)) return "boot: " + *failed;
        return std::nullopt;
    }
    std::optional<std::string> walk(const app::MenuChoice& choice) {
        return app::playThroughMenu(world, kFrame, choice, log, &helpOpened);
    }
    std::optional<std::string> play(const app::MenuChoice& choice) {
        if (auto failed = boot()) return failed;
        return walk(choice);
    }
    std::string scene() { return world.scenes().activeSceneName(); }
};

}  // namespace

TEST(MenuRun, OnAFreshInstallTheGameModeButtonOpensTheTutorialAndTheBotSaysSo) {
    {
        Install game;
        auto failed = game.play({});
        ASSERT_FALSE(failed) << *failed << "\n" << game.log.str();
        EXPECT_TRUE(game.helpOpened) << game.log.str();
        EXPECT_EQ(game.scene(), content::kHelpScene);
    }
    // A caller with no tutorial to play is told why the menu went nowhere.
    Install game;
    Prefs::setString("IsGotWelcomeGift", "true");
    ASSERT_FALSE(game.boot());
    auto refused = app::playThroughMenu(game.world, kFrame, {}, game.log, nullptr);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("tutorial"), std::string::npos) << *refused;
}

struct PathCase {
    const char* name;
    AutoplayMode mode;
    int level;
    int careerOpen, challengeOpen;
    const char* scene;
    std::function<void()> expect;
};

TEST(MenuRun, EachModeAndLevelReachesItsSceneThroughTheButtons) {
    const std::vector<PathCase> cases = {
        {"career 1", AutoplayMode::Career, 1, 1, 1, "Theme_1",
         [] {
             EXPECT_TRUE(UIcontrol::isCareerMode);
             EXPECT_EQ(LevelselectionPage::CurrentLevel, 1);
         }},
        // Past the first screenful: the list is scrolled with its arrows.
        {"career 7", AutoplayMode::Career, 7, 9, 1, "Theme_3",
         [] {
             EXPECT_EQ(LevelselectionPage::CurrentLevel, 7);
             EXPECT_TRUE(UIcontrol::isAiNotToKill) << "its briefing's rule";
         }},
        {"career 8, behind the list's start", AutoplayMode::Career, 8, 20, 1, "Theme_1",
         [] { EXPECT_EQ(LevelselectionPage::CurrentLevel, 8); }},
        {"challenge 12", AutoplayMode::Challenge, 12, 4, 12, "Theme_2",
         [] {
             EXPECT_TRUE(UIcontrol::isChallengeMode);
             EXPECT_FALSE(UIcontrol::isCareerMode);
             EXPECT_EQ(LevelselectionPage::CurrentLevel, 12);
         }},
        {"free world", AutoplayMode::FreeWorld, 1, 7, 1, "Theme_1", [] { EXPECT_TRUE(UIcontrol::isFreeWorldMode); }},
        {"team", AutoplayMode::Team, 1, 1, 1, "Theme_1",
         [] {
             EXPECT_FALSE(Menupage::IsSolomode);
             EXPECT_FALSE(UIcontrol::isCareerMode || UIcontrol::isChallengeMode || UIcontrol::isFreeWorldMode);
         }},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        Install game;
        Install::returningPlayer();
        Prefs::setInt(StoreManager::LEVELS_UNLOCK, c.careerOpen);
        Prefs::setInt(StoreManager::LEVELS_CHALLENGING, c.challengeOpen);
        auto failed = game.play({c.mode, c.level, false});
        ASSERT_FALSE(failed) << *failed << "\n" << game.log.str();
        EXPECT_EQ(game.scene(), c.scene) << game.log.str();
        EXPECT_NE(game.log.str().find("menu: main page: PLAY\n"), std::string::npos) << "what was pressed, as it read";
        EXPECT_EQ(playercontroller::Gunindexvalue, 0) << "the one gun owned";
        c.expect();
    }
}

TEST(MenuRun, ALockedModeOrLevelIsRefusedNamingTheLock) {
    struct Case {
        const char* name;
        AutoplayMode mode;
        int level;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"career 3 on a fresh save", AutoplayMode::Career, 3, "career level 3 is locked"},
        {"challenge before career 3 is won", AutoplayMode::Challenge, 1, "ChallengeLock"},
        {"free world before career 6 is won", AutoplayMode::FreeWorld, 1, "FreeWorldLock"},
    };
    Install game;
    Install::returningPlayer();
    ASSERT_FALSE(game.boot());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(game.scene(), content::kMenuScene);
        auto refused = game.walk({c.mode, c.level, false});
        ASSERT_TRUE(refused) << game.log.str();
        EXPECT_NE(refused->find(c.says), std::string::npos) << *refused;
        EXPECT_EQ(game.scene(), content::kMenuScene) << "nothing was loaded";
    }
}

// With --buy the best gun the balance pays for is bought and taken into the
// mission; without it nothing is spent but the shop's own offer, and a gun
// not owned is left for one that is.
TEST(MenuRun, TheShopsGunFollowsBuyAndTheBalance) {
    struct Case {
        const char* name;
        bool buy;
        int coins;
        int careerOpen, level;
        int shownGun;  // the gun the shop opens on, when there is no offer
        int gun;
        int coinsLeft;
        int stillLocked;  // -1: none to check
    };
    const std::vector<Case> cases = {
        // The eleventh gun costs what the second does, and is the better one.
        {"buy with 5000 coins", true, 5000, 1, 1, 0, 10, 0, -1},
        {"buy with 12000 coins", true, 12000, 1, 1, 0, 10, 7000, -1},
        {"buy with too few for any", true, 4000, 1, 1, 0, 0, 4000, -1},
        // The level-5 offer shows that gun with the pointing hand and tops
        // the balance up to its price: a player takes it, asked to buy or not.
        {"buy at the level-5 offer", true, 1200, 6, 5, 0, 10, 0, -1},
        {"the level-5 offer unasked", false, 1200, 6, 5, 0, 10, 0, -1},
        // A locked gun that the coins would pay for is not bought unasked.
        {"a locked gun shown, unasked", false, 12000, 1, 1, 3, 0, 12000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Install game;
        Install::returningPlayer();
        Prefs::setInt(StoreManager::KEY_COINS, c.coins);
        Prefs::setInt(StoreManager::LEVELS_UNLOCK, c.careerOpen);
        playercontroller::Gunindexvalue = c.shownGun;
        auto failed = game.play({AutoplayMode::Career, c.level, c.buy});
        ASSERT_FALSE(failed) << *failed << "\n" << game.log.str();
        EXPECT_EQ(game.scene(), "Theme_1");
        EXPECT_EQ(playercontroller::Gunindexvalue, c.gun) << game.log.str();
        EXPECT_EQ(StoreManager::GET_COINS(), c.coinsLeft);
        EXPECT_EQ(Prefs::getString(StoreManager::GunUnlock[size_t(c.gun)]), "Unlock");
        if (c.stillLocked >= 0) {
            EXPECT_EQ(Prefs::getString(StoreManager::GunUnlock[size_t(c.stillLocked)]), "Lock");
        }
    }
}

TEST(MenuRun, APopUpOverTheMenuIsDealtWithAndTheWalkGoesOn) {
    Install game;
    Install::returningPlayer();
    ASSERT_FALSE(game.boot());
    ASSERT_TRUE(Dailyrewardscript::Obj);
    Dailyrewardscript::Obj->EnableDailyrewardpopup();
    auto failed = game.walk({});
    ASSERT_FALSE(failed) << *failed << "\n" << game.log.str();
    EXPECT_EQ(game.scene(), "Theme_1");
    EXPECT_NE(game.log.str().find("closing DailyReward"), std::string::npos) << game.log.str();
}

TEST(MenuRun, BackFromALevelTheBotGoesOnFromThePageTheMenuOpensOn) {
    struct Case {
        const char* name;
        AutoplayMode mode;
        int level;
        const char* scene;
        const char* firstStep;
    };
    // Career level 1 won: the menu opens on the career list with level 2 open.
    const std::vector<Case> cases = {
        {"the next career level, from the list", AutoplayMode::Career, 2, "Theme_2", "level list: level 2"},
        {"team mode, back through the game modes", AutoplayMode::Team, 1, "Theme_1", "level list of CAREER: back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Install game;
        Install::returningPlayer();
        Prefs::setInt(StoreManager::LEVELS_UNLOCK, 2);
        InGameUIManager::isFromIngame = true;
        UIcontrol::isCareerMode = true;
        auto failed = game.play({c.mode, c.level, false});
        ASSERT_FALSE(failed) << *failed << "\n" << game.log.str();
        EXPECT_EQ(game.scene(), c.scene) << game.log.str();
        EXPECT_EQ(game.log.str().find("menu: "), game.log.str().find("menu: " + std::string(c.firstStep)))
            << game.log.str();
    }
}
