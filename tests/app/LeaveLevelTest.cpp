// Every way out of a level through the real program on a fresh save: the
// result sets' buttons, the pause set's home, the end of the tutorial. Each
// must reach the menu through the level's loading overlay with the save and
// the clock as the player left them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/BootScript.h"
#include "support/Process.h"

using testsupport::outputLines;
using testsupport::runLongshot;
using testsupport::TempDir;

namespace {

// Runs the program once on the given save directory, with the boot-to-menu script placed before
// the caller's, and returns what it printed, one element per line. Each call is a new process, so
// only the files in the directory outlive it; statics such as CurrentLevel last just as long as
// one script. Callers index from 0, which relies on the boot part printing nothing.
std::vector<std::string> drive(const TempDir& data, const std::string& script) {
    auto r = runLongshot({"--data-dir", data.path().string(), "drive"}, testsupport::kBootToMenu + script);
    // Has to be EXPECT: a fatal ASSERT returns without a value, which does not compile in a
    // function that returns a vector. A failed run therefore still hands back its lines, and
    // callers check them before indexing.
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    return outputLines(r.out);
}

// Career level 1 won as the game wins it: the last of its three guards dies,
// the kill camera's bullet strikes (the view is pitched down, so it meets
// the ground at once) and the controller completes 3 s later.
const std::string kWinLevelOne =
    "set UIcontrol.isCareerMode true\n"
    "set LevelselectionPage.CurrentLevel 1\n"
    "load Theme_1\n"
    "wait 1\n"
    "send /Missions/Level1/AIplayer1 CheckHeadShot\n"
    "send /Missions/Level1/AIplayer2 CheckHeadShot\n"
    "set CameraControllesAssaults.myScript.rotationY -30\n"
    "wait 3\n"
    "send /Missions/Level1/AIplayer3 CheckHeadShot\n"
    "wait 6\n";

// Career level 2 started and its briefing closed.
const std::string kStartLevelTwo =
    "set UIcontrol.isCareerMode true\n"
    "set LevelselectionPage.CurrentLevel 2\n"
    "load Theme_2\n"
    "wait 1\n"
    "press UIcontrol.Obj.TargetContinueBtn\n";

}  // namespace

TEST(LeaveLevel, AWonMissionPaysUnlocksAndItsNextButtonLeadsToTheLevelChoice) {
    TempDir data;
    // Each get, scene, timescale, pref get and GET_COINS call prints one line, while set, load,
    // wait, press and send print none. An added query shifts every later index below.
    auto got = drive(data, kWinLevelOne +
                               "get UIcontrol.Obj.Levelcompleteset.active\n"
                               "get UIcontrol.Obj.Totalkills.text\n"
                               "get UIcontrol.Obj.LevelReward.text\n"
                               "get UIcontrol.Obj.Nextbuttontext.text\n"
                               "press /HUD/Levelcompleteset/Resultpanel/NextButton\n"
                               "get /LoadingCanvas/Loading.active\n"
                               "get /LoadingCanvas/Loading/Loadingtext.text\n"
                               "wait 0.5\n"
                               "scene\n"
                               "timescale\n"
                               "get /MenuCanvas/LevelSelectionPage.active\n"
                               "pref get LEVELSUNLOCK\n"
                               "call StoreManager.GET_COINS\n"
                               "pref get TotalRewards\n"
                               // The menu's level choice, which now offers level 2.
                               "set LevelselectionPage.CurrentLevel 2\n"
                               "load Theme_2\n"
                               "wait 1\n"
                               "get /Missions/Level2.active\n"
                               "get UIcontrol.Obj.Targetpage.active\n"
                               "get UIcontrol.Obj.Levelcompleteset.active\n");
    // Six answers come from the level, six from the menu after the 0.5 s wait and three from level
    // 2. The check is fatal because indexing a shorter vector would be undefined.
    ASSERT_EQ(got.size(), 15u);
    EXPECT_EQ(got[0], "true");
    EXPECT_EQ(got[1], "3");
    EXPECT_EQ(got[2], "500");
    EXPECT_EQ(got[3], "NEXT");
    // Read straight after the press with no wait between, so the overlay must be up before the
    // scene changes.
    EXPECT_EQ(got[4], "true") << "the loading overlay covers the level at once";
    EXPECT_FALSE(got[5].empty()) << "with one of the level's tips";
    EXPECT_EQ(got[6], "Menu");
    EXPECT_EQ(got[7], "1");
    EXPECT_EQ(got[8], "true") << "the menu reopens on the level choice";
    // The counter names the highest open level: it stands at 1 on a fresh save, and the win moves
    // it to 2.
    EXPECT_EQ(got[9], "2");
    // The save starts without coins, so the balance equals the 500 shown on the result set; paying
    // twice would give 1000.
    EXPECT_EQ(got[10], "500");
    EXPECT_EQ(got[11], "500");
    EXPECT_EQ(got[12], "true");
    EXPECT_EQ(got[13], "true") << "a fresh mission briefs the player";
    EXPECT_EQ(got[14], "false");
}

TEST(LeaveLevel, AFailedMissionShowsItsResultsAndRetryGivesTheSameLevelFresh) {
    TempDir data;
    // One guard is shot before the mission is failed so that the kill count is 1. That tells the
    // mission's own count from a default 0, and makes the 0 read after the reload proof of a
    // reset.
    auto got = drive(data, kStartLevelTwo +
                               "send /Missions/Level2/AIplayer1 CheckHeadShot\n"
                               "call UIcontrol.Obj.ShowLevelFailMessage 4\n"
                               "wait 2.1\n"
                               "get UIcontrol.Obj.Levelfailset.active\n"
                               "get UIcontrol.Obj.Levelcompleteset.active\n"
                               "get /HUD/Levelfailset/Resultpanel/Totalkills.text\n"
                               "get /HUD/Levelfailset/Resultpanel/Totalreward.text\n"
                               "get /HUD/Levelfailset/Resultpanel/NextButton/Text.text\n"
                               "press /HUD/Levelfailset/Resultpanel/NextButton\n"
                               "wait 0.5\n"
                               "scene\n"
                               "get /MenuCanvas/LevelSelectionPage.active\n"
                               "pref get LEVELSUNLOCK\n"
                               "call StoreManager.GET_COINS\n"
                               // The menu's level choice still holds level 2.
                               "load Theme_2\n"
                               "wait 1\n"
                               "get LevelselectionPage.CurrentLevel\n"
                               "get UIcontrol.Noofenemieskilled\n"
                               "get /Missions/Level2/AIplayer1.AIplayercontrol.IsDead\n"
                               "get UIcontrol.Obj.Levelfailset.active\n"
                               "get UIcontrol.Obj.LevelFailMessage.active\n"
                               "get UIcontrol.Obj.Targetpage.active\n");
    ASSERT_EQ(got.size(), 15u);
    EXPECT_EQ(got[0], "true");
    EXPECT_EQ(got[1], "false");
    EXPECT_EQ(got[2], "1") << "the fail set shows the mission's own results";
    EXPECT_EQ(got[3], "0");
    EXPECT_EQ(got[4], "RETRY");
    EXPECT_EQ(got[5], "Menu");
    EXPECT_EQ(got[6], "true") << "the menu reopens on the level choice";
    // Level 2 was started by setting CurrentLevel directly, so the counter still has its fresh
    // value.
    EXPECT_EQ(got[7], "1") << "a lost mission unlocks nothing";
    EXPECT_EQ(got[8], "0") << "and pays nothing";
    // The script does not set CurrentLevel again before the second load, so this 2 has survived
    // the trip through the menu.
    EXPECT_EQ(got[9], "2");
    // It was 1 when the mission failed; the same process goes on, so the count must have been
    // cleared for the new attempt.
    EXPECT_EQ(got[10], "0");
    EXPECT_EQ(got[11], "false");
    EXPECT_EQ(got[12], "false");
    EXPECT_EQ(got[13], "false");
    EXPECT_EQ(got[14], "true");
}

// The home buttons of the result sets and the tutorial's end open the menu
// on its main page; the clock runs there whatever it did in the level.
TEST(LeaveLevel, EveryHomeButtonReachesTheMainMenuWithTheClockRunning) {
    // The expected lines cover the whole output: first what the case's own script prints, then the
    // three answers to the queries the loop appends.
    struct Case {
        const char* way;
        std::string script;
        std::vector<std::string> expected;  // what the script prints
    };
    // Scene, clock and level selection page, in that order. The final false separates going home
    // from NEXT and RETRY, after which the same query gives true.
    const std::vector<std::string> home = {"Menu", "1", "false"};
    // The tutorial case brackets the delay: 1.9 s after HelpComplete the level is still loaded,
    // and by the end of the further 0.2 s and the shared 0.5 s the menu is open. Its own two
    // queries put two lines before the usual three.
    const Case cases[] = {
        {"fail set",
         kStartLevelTwo + "call UIcontrol.Obj.ShowLevelFailMessage 3\n"
                          "wait 2.1\n"
                          "press /HUD/Levelfailset/HomeButton\n",
         home},
        {"complete set", kWinLevelOne + "press /HUD/Levelcompleteset/HomeButton\n", home},
        {"end of the tutorial",
         kStartLevelTwo + "call UIcontrol.Obj.HelpComplete\n"
                          "get UIcontrol.Obj.LevelFailMessagetext.text\n"
                          "wait 1.9\n"
                          "scene\n"
                          "wait 0.2\n",
         {"Help Completed...", "Theme_2", "Menu", "1", "false"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // A new save for each case, since the won mission stores coins and an unlocked level that
        // the next case would otherwise inherit.
        TempDir data;
        EXPECT_EQ(drive(data, c.script +
                                  "wait 0.5\n"
                                  "scene\n"
                                  "timescale\n"
                                  "get /MenuCanvas/LevelSelectionPage.active\n"),
                  c.expected);
    }
}

TEST(LeaveLevel, ThePauseSetStopsTheClockUntilHomeSetsItGoingAgain) {
    TempDir data;
    // The script gets past its 1 s wait while the time scale is 0, so that wait does not depend on
    // the game's clock. The scene query after it shows that the paused level stays loaded.
    auto got = drive(data, kStartLevelTwo +
                               "press /HUD/Allcontrols/PauseButton\n"
                               "timescale\n"
                               "wait 1\n"
                               "scene\n"
                               "press /HUD/Pauseset/HomeButton\n"
                               "timescale\n"
                               "get /LoadingCanvas/Loading.active\n"
                               "wait 0.5\n"
                               "scene\n"
                               "timescale\n"
                               "get /MenuCanvas/LevelSelectionPage.active\n");
    // Paused: clock at 0, still in Theme_2. Right after the home press: clock back at 1 with the
    // overlay up, before the menu has loaded. Half a second later: the menu, its clock running, on
    // a page other than the level selection.
    EXPECT_EQ(got, (std::vector<std::string>{"0", "Theme_2", "1", "true", "Menu", "1", "false"}));
}
