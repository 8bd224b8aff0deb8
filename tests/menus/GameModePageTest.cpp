// Which modes the game-mode page opens by the two counters, and that a
// locked mode's button does nothing at all.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "menus/MenuSceneFixture.h"
#include "menus/Menupage.h"
#include "mission/UIcontrol.h"
#include "platform/prefs/Prefs.h"
#include "state/StoreManager.h"
#include "support/ScopedScene.h"

using engine::Prefs;

namespace {

// One row of the table: the two stored counters, then what the page must show for them.
struct Unlocks {
    int career, challenge;
    bool challengeOpen, freeWorldOpen;
};

struct GameModes : testsupport::MenuSceneFixture {
    void SetUp() override {
        Prefs::setInt("Help", 1);
        buildMenu();
        driver.advanceFrames(1);
    }
    // The counters are written before the page is shown because the page works out its locks as it
    // opens; writing them afterwards would leave it with the earlier state.
    void openWith(int career, int challenge) {
        Prefs::setInt(StoreManager::LEVELS_UNLOCK, career);
        Prefs::setInt(StoreManager::LEVELS_CHALLENGING, challenge);
        manager->ShowGameMode();
    }
};

}  // namespace

TEST_F(GameModes, TheCountersOpenTheModes) {
    // Either counter can open a mode. Challenge opens at career 4 and free world at career 7,
    // while a challenge counter of 4 opens both even at career 1. The rows sit on both sides of
    // each step: 3/1 against 4/1, 6/1 against 7/1, and 4/3, where challenge is open through career
    // but free world still waits.
    const Unlocks cases[] = {
        {1, 1, false, false},  // fresh install
        {3, 1, false, false},
        {4, 1, true, false},   // career level 3 won
        {6, 1, true, false},
        {7, 1, true, true},    // career level 6 won
        {1, 4, true, true},    // challenge level 3 won
        {4, 3, true, false},
    };
    for (const Unlocks& c : cases) {
        // Each opening starts from locked, whatever the last one showed.
        challengeLock->setActive(true);
        freeWorldLock->setActive(true);
        teamModeLock->setActive(true);
        openWith(c.career, c.challenge);
        const std::string what = fmt::format("counters {}/{}", c.career, c.challenge);
        // The flag and the lock object are checked apart, since one could change without the
        // other.
        EXPECT_EQ(modePage->isChallengeUnlcok, c.challengeOpen) << what;
        EXPECT_EQ(modePage->isFreeworldUnlock, c.freeWorldOpen) << what;
        EXPECT_EQ(challengeLock->activeSelf(), !c.challengeOpen) << what;
        EXPECT_EQ(freeWorldLock->activeSelf(), !c.freeWorldOpen) << what;
        // Team mode hangs on neither counter: it must be open at 1/1 too, with its lock hidden
        // even though the loop has just shown it.
        EXPECT_TRUE(modePage->isTeamModeUnlock) << what;
        EXPECT_FALSE(teamModeLock->activeSelf()) << what;
    }
}

TEST_F(GameModes, ALockedModeChangesNothing) {
    openWith(1, 1);
    // At counters 1/1 these are the two locked modes: 1 is challenge and 2 is free world.
    for (int locked : {1, 2}) {
        // Cleared on each turn so that a scene name set by the selection would show up in the last
        // check.
        Loadinganim::Levelname = "";
        modePage->SelectGameMode(locked);
        EXPECT_EQ(openPages(), std::vector<std::string>{"GameModePage"}) << locked;
        EXPECT_FALSE(UIcontrol::isCareerMode || UIcontrol::isChallengeMode || UIcontrol::isFreeWorldMode) << locked;
        EXPECT_TRUE(Menupage::IsSolomode) << locked;
        EXPECT_EQ(Loadinganim::Levelname, "") << locked;
    }
    // Not a mode at all: the same.
    modePage->SelectGameMode(7);
    EXPECT_EQ(openPages(), std::vector<std::string>{"GameModePage"});
}

TEST_F(GameModes, CareerAndChallengeGoToTheirLevelList) {
    Prefs::setInt(StoreManager::LEVELS_CHALLENGING, 6);
    // The counters differ, so the level count tells which one the list took: 6 for challenge here,
    // 9 for career further down.
    openWith(9, 6);
    modePage->SelectGameMode(1);
    EXPECT_TRUE(UIcontrol::isChallengeMode);
    EXPECT_FALSE(UIcontrol::isCareerMode);
    EXPECT_EQ(openPages(), std::vector<std::string>{"LevelSelection"});
    EXPECT_EQ(LevelselectionPage::unlokedlevelcount, 6);

    manager->ShowGameMode();
    EXPECT_FALSE(UIcontrol::isChallengeMode) << "opening the modes forgets the last one";
    modePage->SelectGameMode(0);
    EXPECT_TRUE(UIcontrol::isCareerMode);
    EXPECT_EQ(openPages(), std::vector<std::string>{"LevelSelection"});
    EXPECT_EQ(LevelselectionPage::unlokedlevelcount, 9);
}

TEST_F(GameModes, TeamModeAndFreeWorldLoadTheFirstThemeAndTheModesPageMakesPlaySoloAgain) {
    // A small Theme_1 with a single object gives the load at the end of the test a scene to arrive
    // in.
    testsupport::ScopedScene theme("Theme_1", [](engine::World& w) { w.createObject("Map"); });
    openWith(7, 1);
    modePage->SelectGameMode(3);
    // Mode 3 is the one that clears the solo flag. It stays cleared until the modes page is shown
    // again, which is why ShowGameMode comes before free world is chosen.
    EXPECT_FALSE(Menupage::IsSolomode);
    EXPECT_EQ(openPages(), std::vector<std::string>{"LoadingPage"});
    EXPECT_EQ(Loadinganim::Levelname, "Theme_1");

    manager->ShowGameMode();
    EXPECT_TRUE(Menupage::IsSolomode);
    modePage->SelectGameMode(2);
    EXPECT_TRUE(UIcontrol::isFreeWorldMode);
    EXPECT_TRUE(Menupage::IsSolomode);
    // Selecting a mode only begins the load, so frames have to run before the active scene
    // changes; the limit keeps a load that never ends from hanging the test.
    ASSERT_TRUE(driver.advanceUntil([&] { return world.scenes().activeSceneName() == "Theme_1"; }, 5));
}
