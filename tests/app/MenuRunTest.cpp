// The bot's way through the page manager's menu, on the real content: from
// boot to the scene of the mission it was asked for, pressing only what a
// player would, and refusing what a player could not reach.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/BootRun.h"
#include "app/MenuRun.h"
#include "content/Content.h"
#include "menus/Menupage.h"
#include "mission/UIcontrol.h"
#include "menus/LevelselectionPage.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "player/playercontroller.h"
#include "state/StoreManager.h"
#include "support/GameFixture.h"

using engine::Prefs;

namespace {

constexpr double kFrame = 1.0 / 60;

struct MenuRun : testsupport::GameFixture {
    std::ostringstream log;
    bool helpOpened = false;

    MenuRun() { content::registerAll(); }

    // A player who has taken the welcome gift and learnt the controls.
    void returningPlayer() {
        Prefs::setString("IsGotWelcomeGift", "true");
        Prefs::setInt("Help", 1);
    }

    std::optional<std::string> play(app::MenuChoice choice) {
        if (auto failed = app::bootToMenu(world, kFrame)) return "boot: " + *failed;
        return app::playThroughMenu(world, kFrame, choice, log, &helpOpened);
    }
    std::string scene() { return world.scenes().activeSceneName(); }
};

}  // namespace

TEST_F(MenuRun, CareerLevelOneOnAFreshInstallGoesThroughTheTutorialFirst) {
    auto failed = play({});
    ASSERT_FALSE(failed) << *failed << "\n" << log.str();
    EXPECT_TRUE(helpOpened) << log.str();
    EXPECT_EQ(scene(), content::kHelpScene);
}

TEST_F(MenuRun, CareerLevelOneReachesItsSceneWithTheFirstGun) {
    returningPlayer();
    auto failed = play({});
    ASSERT_FALSE(failed) << *failed << "\n" << log.str();
    EXPECT_FALSE(helpOpened);
    EXPECT_EQ(scene(), "Theme_1") << log.str();
    EXPECT_TRUE(UIcontrol::isCareerMode);
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 1);
    EXPECT_EQ(playercontroller::Gunindexvalue, 0);
}
