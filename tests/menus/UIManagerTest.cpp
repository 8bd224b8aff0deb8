// The page a player lands on when the menu starts, the tutorial gate in
// front of the game modes, and what the manager writes and applies at start.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "mission/InGameUIManager.h"
#include "mission/UIcontrol.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/QualitySettings.h"
#include "state/StoreManager.h"
#include "support/ScopedScene.h"
#include "menus/MenuSceneFixture.h"

using engine::Prefs;

namespace {

// Starts the menu from prepared state and checks the page that opens, the stored defaults and the
// applied quality. Stored values and statics are written before buildMenu(), and one frame then
// lets the manager act on them. The parameterised suite covers the return from a level, where the
// mode played and its counter decide the page; the other tests cover a plain start, the tutorial
// gate and the manager's own Show methods. Comparing openPages() with a list of one name also
// proves that no second page is open.
enum class Mode { career, challenge };

// One return to the menu. A counter stands one past the level won: after career level 3 it is 4.
struct Return {
    Mode mode;
    int careerCounter;     // "LEVELSUNLOCK" after the level
    int challengeCounter;  // "LEVELS_CHALLENGING"
    const char* page;      // where the player lands
};

// GoogleTest prints a parameter through this operator when a case fails, for example "career with
// counters 4/1".
std::ostream& operator<<(std::ostream& os, const Return& r) {
    return os << fmt::format("{} with counters {}/{}", r.mode == Mode::career ? "career" : "challenge",
                             r.careerCounter, r.challengeCounter);
}

struct MenuStart : testsupport::MenuSceneFixture {};

struct BackFromALevel : testsupport::MenuSceneFixture, ::testing::WithParamInterface<Return> {};

}  // namespace

TEST_P(BackFromALevel, LandsOnTheModesWhenAModeJustOpenedElseOnTheLevelList) {
    const Return r = GetParam();
    Prefs::setInt(StoreManager::LEVELS_UNLOCK, r.careerCounter);
    Prefs::setInt(StoreManager::LEVELS_CHALLENGING, r.challengeCounter);
    // The tutorial counts as done, so its gate cannot take the place of the page under test.
    Prefs::setInt("Help", 1);
    UIcontrol::isCareerMode = r.mode == Mode::career;
    UIcontrol::isChallengeMode = r.mode == Mode::challenge;
    // Marks the start as a return from a level. It is good for one start: the check at the end
    // wants it cleared.
    InGameUIManager::isFromIngame = true;
    buildMenu();
    driver.advanceFrames(1);

    EXPECT_EQ(openPages(), std::vector<std::string>{r.page});
    EXPECT_FALSE(InGameUIManager::isFromIngame) << "the next start of the menu is not a return";
}

// Career counters 4, 7 and 10 lead to the modes, challenge counters 4 and 7 too. Only the counter
// of the mode played counts: the challenge row 7/5 lands on the level list, although 7 would open
// the modes in career.
INSTANTIATE_TEST_SUITE_P(Counters, BackFromALevel,
                         ::testing::Values(
                             // Career level 3 won on a first run: the challenges are open now.
                             Return{Mode::career, 4, 1, "GameModePage"},
                             Return{Mode::career, 3, 1, "LevelSelection"},
                             Return{Mode::career, 7, 1, "GameModePage"},
                             Return{Mode::career, 8, 1, "LevelSelection"},
                             Return{Mode::career, 10, 1, "GameModePage"},
                             Return{Mode::challenge, 5, 4, "GameModePage"},
                             Return{Mode::challenge, 4, 3, "LevelSelection"},
                             Return{Mode::challenge, 7, 5, "LevelSelection"},
                             Return{Mode::challenge, 2, 7, "GameModePage"}));

TEST_F(MenuStart, CareerLevelThreeWonShowsTheChallengesOpen) {
    Prefs::setInt(StoreManager::LEVELS_UNLOCK, 4);
    Prefs::setInt("Help", 1);
    UIcontrol::isCareerMode = true;
    InGameUIManager::isFromIngame = true;
    buildMenu();
    driver.advanceFrames(1);

    ASSERT_TRUE(modePage->gameObject().activeSelf());
    // A career counter of 4 opens the challenges but not yet the free world, so one lock is gone
    // and the other stays.
    EXPECT_TRUE(modePage->isChallengeUnlcok);
    EXPECT_FALSE(challengeLock->activeSelf());
    EXPECT_FALSE(modePage->isFreeworldUnlock);
    EXPECT_TRUE(freeWorldLock->activeSelf());
}

TEST_F(MenuStart, AStartNotFromALevelOpensTheMainPage) {
    Prefs::setInt(StoreManager::LEVELS_UNLOCK, 4);
    // Mode and counter are those of a return that lands on the modes. Only isFromIngame is left
    // unset, so that flag alone makes the difference.
    UIcontrol::isCareerMode = true;
    buildMenu();
    driver.advanceFrames(1);
    EXPECT_EQ(openPages(), std::vector<std::string>{"MainPage"});
}

TEST_F(MenuStart, TheModesWaitForTheTutorial) {
    // Gives the scene manager a small "Help" scene to load, so the test can follow the gate until
    // that scene is the active one.
    testsupport::ScopedScene help("Help", [](engine::World& w) { w.createObject("TrainingYard"); });
    buildMenu();
    driver.advanceFrames(1);

    manager->ShowGameMode();
    EXPECT_EQ(openPages(), std::vector<std::string>{"LoadingPage"});
    EXPECT_EQ(Loadinganim::Levelname, "Help");
    ASSERT_TRUE(driver.advanceUntil([&] { return world.scenes().activeSceneName() == "Help"; }, 5));
}

TEST_F(MenuStart, AfterTheTutorialTheModesShowAndNothingLoads) {
    Prefs::setInt("Help", 1);
    buildMenu();
    driver.advanceFrames(1);
    const std::string scene = world.scenes().activeSceneName();

    manager->ShowGameMode();
    EXPECT_EQ(openPages(), std::vector<std::string>{"GameModePage"});
    // A load could begin late, so a second passes before the scene is compared and no load may be
    // pending.
    driver.advanceSeconds(1);
    EXPECT_EQ(world.scenes().activeSceneName(), scene);
    EXPECT_FALSE(world.scenes().loadPending());
}

TEST_F(MenuStart, StartWritesTheFirstRunValuesOnceAndAppliesTheStoredQuality) {
    // A bonus level already played stays played.
    Prefs::setInt("BonusLevel_3", 2);
    // Set to 1, which is neither the lowest level used without a stored value nor the highest.
    Prefs::setInt("QualitySettings", 1);
    buildMenu();
    driver.advanceFrames(1);

    EXPECT_EQ(Prefs::getInt("BonusLevel_3", -1), 2);
    // The fallback of -1 shows that the 0 was really written and is not just a missing key.
    EXPECT_EQ(Prefs::getInt("BonusLevel_7", -1), 0);
    EXPECT_EQ(Prefs::getInt("Sensitivityvalue", -1), 0);
    EXPECT_EQ(engine::QualitySettings::getQualityLevel(), 1);
}

TEST_F(MenuStart, BeforeTheSettingsWereOpenedTheLowestQualityIsApplied) {
    // Starts from the highest level, so the 0 at the end must have been applied by the menu.
    engine::QualitySettings::setQualityLevel(2);
    buildMenu();
    driver.advanceFrames(1);
    EXPECT_EQ(engine::QualitySettings::getQualityLevel(), 0);
}

TEST_F(MenuStart, EveryPageShowsAloneAndTheMainPageClearsTheMissionVariant) {
    Prefs::setInt("Help", 1);
    buildMenu();
    driver.advanceFrames(1);

    manager->ShowGameMode();
    EXPECT_EQ(openPages(), std::vector<std::string>{"GameModePage"});
    manager->ShowLevelSelectionPage();
    EXPECT_EQ(openPages(), std::vector<std::string>{"LevelSelection"});
    manager->ShowLoadingPage();
    EXPECT_EQ(openPages(), std::vector<std::string>{"LoadingPage"});

    // All three marks are on before the main page opens, so one that was not cleared would fail
    // the check.
    UIcontrol::isSerialAiTarget = UIcontrol::isAiNotToKill = UIcontrol::isKillAiWithinTime = true;
    manager->ShowMenuPage();
    EXPECT_EQ(openPages(), std::vector<std::string>{"MainPage"});
    EXPECT_FALSE(UIcontrol::isSerialAiTarget || UIcontrol::isAiNotToKill || UIcontrol::isKillAiWithinTime);
}
