/*
 * Plays missions from outside the game: each run feeds a script of text commands to its drive mode
 * and compares the printed lines. Commands such as set, load, wait and press print nothing, while
 * get, scene, timescale and pref get print one line each, so an expectation is tied to a position
 * in the output. Each run has its own TempDir, which keeps saves from carrying over.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "support/BootScript.h"
#include "support/Process.h"

using testsupport::outputLines;
using testsupport::runLongshot;
using testsupport::TempDir;

namespace {

// One mission and what completing it must leave behind. The preference named by unlockKey must end
// at level + 1, and reward is both the text shown and the whole coin balance.
struct SceneCase {
    const char* scene;
    const char* modeFlag;
    int level;
    const char* unlockKey;
    int reward;
    std::vector<std::string> briefings;  // any of these
};

// The first four career briefings, as the driver prints them.
const std::vector<std::string> kFirstFour = {
    "The terrorists have taken over the cargo yard, \\n \\n Clear them out soldier",
    "You have invaded the enemy base soldier, \\n \\n Hunt them all down.",
    "Soldier, Eliminate all the enemies",
    "Soldier you finally found out the enemy's hideout, \\n \\n Clear them all.",
};

// Career rows name the single text their level must show; the challenge row accepts any of the
// four. The doubled backslashes make a literal backslash and n, so a briefing stays on one line of
// output.
const SceneCase kCases[] = {
    {"Theme_1", "UIcontrol.isCareerMode", 4, "LEVELSUNLOCK", 1250, {kFirstFour[3]}},
    {"Theme_2", "UIcontrol.isChallengeMode", 3, "LEVELS_CHALLENGING", 1000, kFirstFour},
    {"Theme_3", "UIcontrol.isCareerMode", 7, "LEVELSUNLOCK", 2000,
     {"Kill all enemies soldier, \\n \\n the green dots on the map are secret agents \\n \\n  do not fire at them"}},
};

}  // namespace

// A tester's whole mission through the driver: choose, load, read the
// briefing, close it, complete by name, read what was paid and opened.
TEST(LevelScenes, EachSceneBriefsPausesCompletesPaysAndUnlocks) {
    for (const SceneCase& c : kCases) {
        // Made inside the loop so each case starts unpaid: in a shared directory the first case's
        // 1250 coins could count towards the second's 1000.
        TempDir data;
        // The time scale is read on both sides of the continue button to catch the pause and its
        // release. A flag containing Career reads /Missions/Level4 for level 4; otherwise the
        // prefix is Chall, as in /Missions/Chall3.
        std::string script = testsupport::kBootToMenu + "set " + c.modeFlag + " true\n" +
                             "set LevelselectionPage.CurrentLevel " + std::to_string(c.level) + "\n" +
                             "load " + c.scene + "\n"
                             "scene\n"
                             "wait 1\n"
                             "get UIcontrol.Obj.TargetText.text\n"
                             "timescale\n"
                             "get /Missions/" + (std::string(c.modeFlag).find("Career") != std::string::npos ? "Level" : "Chall") +
                             std::to_string(c.level) + ".active\n"
                             "press UIcontrol.Obj.TargetContinueBtn\n"
                             "timescale\n"
                             "call UIcontrol.Obj.ShowLevelComplete\n"
                             "get UIcontrol.Obj.Levelcompleteset.active\n"
                             "get UIcontrol.Obj.LevelReward.text\n"
                             "get UIcontrol.Obj.Nextbuttontext.text\n"
                             "pref get " + c.unlockKey + "\n"
                             "pref get STORECOINS\n";
        auto r = runLongshot({"--data-dir", data.path().string(), "drive"}, script);
        ASSERT_EQ(r.status, 0) << c.scene << "\n" << r.out << r.err;
        auto got = outputLines(r.out);
        ASSERT_EQ(got.size(), 10u) << r.out;
        EXPECT_EQ(got[0], c.scene);
        EXPECT_NE(std::find(c.briefings.begin(), c.briefings.end(), got[1]), c.briefings.end()) << got[1];
        EXPECT_EQ(got[2], "0") << "the briefing pauses the game";
        EXPECT_EQ(got[3], "true") << "the chosen mission is switched on";
        EXPECT_EQ(got[4], "1");
        EXPECT_EQ(got[5], "true");
        EXPECT_EQ(got[6], std::to_string(c.reward));
        EXPECT_EQ(got[7], "NEXT");
        EXPECT_EQ(got[8], std::to_string(c.level + 1));
        EXPECT_EQ(got[9], std::to_string(c.reward));
    }
}

// The briefing is closed first because it holds the time scale at 0. The reason must show at once,
// with the fail set still off; 2.1 seconds later the set must be on, so it is read twice.
TEST(LevelScenes, AFailedMissionShowsItsReasonThenTheFailSetAndStoresNothing) {
    TempDir data;
    auto r = runLongshot({"--data-dir", data.path().string(), "drive"},
                         "set UIcontrol.isCareerMode true\n"
                         "set LevelselectionPage.CurrentLevel 5\n"
                         "load Theme_1\n"
                         "wait 1\n"
                         "call UIcontrol.Obj.CloseTargetPage\n"
                         "call UIcontrol.Obj.ShowLevelFailMessage 4\n"
                         "get UIcontrol.Obj.LevelFailMessagetext.text\n"
                         "get UIcontrol.Obj.Levelfailset.active\n"
                         "wait 2.1\n"
                         "get UIcontrol.Obj.Levelfailset.active\n"
                         "get UIcontrol.Obj.Nextbuttontext.text\n"
                         "get UIcontrol.Obj.Totalreward.text\n"
                         "pref get LEVELSUNLOCK\n"
                         "pref get STORECOINS\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // In order: reason, fail set before and after the wait, button text, total reward, unlocked
    // level still 1, and no coins.
    EXPECT_EQ(outputLines(r.out), (std::vector<std::string>{"You killed civilian!", "false", "true", "RETRY", "0", "1", "0"}));
}

// With BonusLevel_3 at 1, choosing career level 3 must be redirected: CurrentLevel becomes 100 and
// Level100 is switched on in place of Level3.
TEST(LevelScenes, ThemeThreeHoldsTheArmedBonusLevel) {
    TempDir data;
    auto r = runLongshot({"--data-dir", data.path().string(), "drive"},
                         "pref set BonusLevel_3 1\n"
                         "set UIcontrol.isCareerMode true\n"
                         "set LevelselectionPage.CurrentLevel 3\n"
                         "load Theme_3\n"
                         "wait 1\n"
                         "get LevelselectionPage.CurrentLevel\n"
                         "get /Missions/Level100.active\n"
                         "get /Missions/Level3.active\n"
                         "get UIcontrol.Obj.TimerTxt.text\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    auto got = outputLines(r.out);
    ASSERT_EQ(got.size(), 4u) << r.out;
    EXPECT_EQ(got[0], "100");
    EXPECT_EQ(got[1], "true");
    EXPECT_EQ(got[2], "false");
    EXPECT_EQ(got[3], "01:30") << "the countdown waits while the briefing pauses the game";
}

// The saved look speed is in force from the level's start, before the
// player touches any slider: the same drag turns the view by the gain of the
// saved step (an out-of-range save by the nearest step's), measured against
// a save at step 0.
TEST(LevelScenes, TheSavedSensitivityStepTurnsTheViewFromTheStart) {
    struct Case {
        int saved;
        int step;
        float gain;  // the look-speed table's entry for the step
    };
    // Plays one fresh game with the given save and returns how far a 128 pixel drag changed
    // rotationX. The printed lines go out through got for the caller's own checks.
    auto dragTurn = [](int saved, std::vector<std::string>& got) {
        TempDir data;
        auto r = runLongshot({"--data-dir", data.path().string(), "drive"},
                             testsupport::kBootToMenu + "pref set Sensitivityvalue " + std::to_string(saved) +
                                 "\n"
                                 "set UIcontrol.isCareerMode true\n"
                                 "set LevelselectionPage.CurrentLevel 2\n"
                                 "load Theme_2\n"
                                 "wait 1\n"
                                 "press UIcontrol.Obj.TargetContinueBtn\n"
                                 "get Checkslidervalue.Sensitivityvalue\n"
                                 "get /HUD/Pauseset/SensitivitySlider.Slider.value\n"
                                 "get CameraControllesAssaults.myScript.rotationX\n"
                                 "drag 600 300 728 300 0.5\n"
                                 "get CameraControllesAssaults.myScript.rotationX\n");
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        got = outputLines(r.out);
        // A fatal gtest assertion returns void, which a lambda returning float cannot do, so the
        // failure is added by hand and 0 returned before got is indexed.
        if (got.size() != 4u) {
            ADD_FAILURE() << r.out;
            return 0.0f;
        }
        return std::stof(got[3]) - std::stof(got[2]);
    };
    std::vector<std::string> got;
    const float base = dragTurn(0, got);
    ASSERT_GT(base, 1.0f) << "the drag turns the view";
    // Ratios against step 0, whose gain is 200: a save of 7 gives 900 / 200 = 4.5, 42 is held to
    // step 10 and gives 5.25, and -3 is held to step 0 and gives 1.
    for (const Case c : {Case{7, 7, 900}, Case{42, 10, 1050}, Case{-3, 0, 200}}) {
        SCOPED_TRACE(c.saved);
        const float turn = dragTurn(c.saved, got);
        ASSERT_EQ(got.size(), 4u);
        EXPECT_EQ(got[0], std::to_string(c.step));
        EXPECT_EQ(got[1], std::to_string(c.step)) << "the pause set's slider shows it";
        EXPECT_NEAR(turn / base, c.gain / 200, 1e-3f);
    }
}
