// The older menu walked as a player walks it, from boot: main page, mode
// page, mission list, gun page, play, and the mission of "Ingame" played to
// its result page and back to the list. In process with the bot's own
// hands, and through the real program with the driver's presses.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/BootRun.h"
#include "app/ClassicMenuRun.h"
#include "app/MissionBot.h"
#include "app/ResultRun.h"
#include "content/ClassicMenuKit.h"
#include "content/Content.h"
#include "content/LevelTables.h"
#include "content/MenuKit.h"
#include "menus/Missionselectionpage.h"
#include "mission/Levelshandler.h"
#include "mission/Tutorial.h"
#include "mission/UIcontrol.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "state/Upgradepage.h"
#include "support/BootScript.h"
#include "support/GameFixture.h"
#include "support/Process.h"

namespace {

// Frame step used for every run in this file, so loop limits below are read in sixtieths of a
// second: 120 frames are 2 seconds, 300 are 5 and 90 are 1.5.
constexpr double kFrame = 1.0 / 60;

// Puts the older menu in force for one test. The menu style lives in the current settings, which
// outlast the fixture, so the constructor sets it and the destructor puts the page style back.
// Without that, a later test in the same process would still find the older menu chosen.
struct ClassicRun : testsupport::GameFixture {
    std::ostringstream log;

    ClassicRun() {
        content::registerAll();
        engine::Canvas::setScreenSize({1280, 720});
        // Chosen here, ahead of boot(), because the tests expect the older pages as soon as the
        // menu opens.
        engine::Settings::current().set(content::kMenuStyleSetting, content::kClassicMenuStyle);
    }
    ~ClassicRun() override { engine::Settings::current().set(content::kMenuStyleSetting, content::kPageMenuStyle); }

    // Runs frames until the menu is up. The helper returns void because an ASSERT macro leaves its
    // function with a plain return. An empty result means success; otherwise it holds the reason,
    // which is printed.
    void boot() {
        auto failed = app::bootToMenu(world, kFrame);
        ASSERT_FALSE(failed) << *failed;
    }
    // Collects the names of the missions whose own active flag is set, whatever their parents'
    // state. The list is empty both when no handler exists and when no mission is on, so callers
    // compare it with the exact names they expect.
    std::vector<std::string> activeMissions() const {
        std::vector<std::string> on;
        if (Levelshandler::Obj)
            for (const auto& m : Levelshandler::Obj->Alllevels)
                if (m && m->activeSelf()) on.push_back(m->name());
        return on;
    }
};

TEST_F(ClassicRun, TheBotReachesTheChosenMissionWinsItAndComesBackToTheList) {
    // A player who has done the controls tutorial: mission 1 without its hints.
    engine::Prefs::setInt("Help", 1);
    boot();
    auto failed = app::playThroughClassicMenu(world, kFrame, 1, log);
    ASSERT_FALSE(failed) << *failed << "\n" << log.str();
    EXPECT_EQ(world.scenes().activeSceneName(), content::kIngameScene);
    EXPECT_EQ(log.str(),
              "classic menu: main page, PLAY\n"
              "classic menu: mode page, MISSIONS\n"
              "classic menu: mission list, mission 1\n"
              "classic menu: gun page, PLAY\n");
    // The mission scene runs one frame before its active mission is read.
    world.frame(kFrame);
    EXPECT_EQ(activeMissions(), std::vector<std::string>{"Level1"});

    std::ostringstream transcript;
    app::MissionBot bot(world, kFrame, transcript);
    // The bot takes over the world where the menu walk left it, so the walk has to end in the
    // mission scene first.
    ASSERT_EQ(bot.play(1, 600), app::MissionTranscript::Outcome::Won) << transcript.str();
    // The first time through mission 1 pays mission cash and opens mission 2.
    EXPECT_EQ(Upgradepage::CheckCash(), content::kLevelRewardvalues[0]);
    // The counter holds the highest open mission, not the number won: after mission 1 it reads 2.
    EXPECT_EQ(engine::Prefs::getInt(Upgradepage::Totalmissionsunlocked), 2);

    // The result page's button leads to the menu, which opens on the list.
    ASSERT_TRUE(UIcontrol::Obj && UIcontrol::Obj->Levelcompleteset);
    // The path is relative to the result set, so the search cannot pick up a button of the same
    // name elsewhere in the scene.
    engine::Transform* next = UIcontrol::Obj->Levelcompleteset->transform().find("Resultpanel/NextButton");
    ASSERT_NE(next, nullptr);
    // The button appears some time after the win. The loop waits at most 2 seconds and asks for
    // activeInHierarchy, since the click below goes to a point on the screen and needs the panels
    // around the button to be on as well.
    for (int i = 0; i < 120 && !next->gameObject().activeInHierarchy(); ++i) world.frame(kFrame);
    engine::EventSystem::current(world)->click(engine::RectTransform::of(next->gameObject()).screenCenter(), 3);
    // Gives the scene change up to 5 seconds. Running out of frames is no error here; the
    // assertion after the loop reports it.
    for (int i = 0; i < 300 && world.scenes().activeSceneName() != content::kMenuScene; ++i) world.frame(kFrame);
    ASSERT_EQ(world.scenes().activeSceneName(), content::kMenuScene);
    // The menu gets 1.5 seconds to open its page before the list is examined.
    for (int i = 0; i < 90; ++i) world.frame(kFrame);
    ASSERT_TRUE(Missionselectionpage::Obj);
    EXPECT_TRUE(Missionselectionpage::Obj->gameObject().activeInHierarchy());
    // The array counts from zero, so index 1 belongs to mission 2.
    EXPECT_TRUE(Missionselectionpage::Obj->Totalunlocks[1]->activeSelf()) << "mission 2 is open now";

    // And the way goes on from there to the mission just opened.
    log.str("");
    // This walk starts on the mission list, whereas the first one started on the main page, so the
    // helper is also tried from a page further along the way.
    failed = app::playThroughClassicMenu(world, kFrame, 2, log);
    ASSERT_FALSE(failed) << *failed << "\n" << log.str();
    world.frame(kFrame);
    EXPECT_EQ(activeMissions(), std::vector<std::string>{"Level2"});
}

// Here the "Help" key is left unset, which is what brings the tutorial up in mission 1; the other
// tests of mission 1 set it to 1 to go without.
TEST_F(ClassicRun, AFirstTimePlayerFollowsTheOlderTutorialThroughEveryHintAndWinsTheMission) {
    boot();
    auto failed = app::playThroughClassicMenu(world, kFrame, 1, log);
    ASSERT_FALSE(failed) << *failed;
    world.frame(kFrame);
    ASSERT_TRUE(Tutorial::Obj) << "no older tutorial in the first mission";
    std::ostringstream taught;
    // Works through the hints and stops with the briefing up, so the bot below can start the
    // mission in the same world.
    failed = app::completeOlderTutorial(world, kFrame, taught);
    ASSERT_FALSE(failed) << *failed << "\n" << taught.str();
    // In the order the tutorial shows them: the jump's hint before the crouch's.
    EXPECT_EQ(taught.str(),
              "older tutorial: hint 0\nolder tutorial: hint 1\nolder tutorial: hint 2\nolder tutorial: hint 3\n"
              "older tutorial: hint 4\nolder tutorial: hint 7\nolder tutorial: hint 5\nolder tutorial: hint 6\n"
              "older tutorial: hint 8\nolder tutorial: done, the briefing is up\n");
    // Nine hints are numbered 0 to 8. The count rests on the number of the last one, 8, and not on
    // how many were shown.
    EXPECT_EQ(Tutorial::Obj->count, 8);
    EXPECT_FALSE(engine::Prefs::hasKey("Help")) << "the older tutorial stores nothing";

    std::ostringstream transcript;
    app::MissionBot bot(world, kFrame, transcript);
    EXPECT_EQ(bot.play(1, 600), app::MissionTranscript::Outcome::Won) << transcript.str();
}

TEST_F(ClassicRun, WithoutTheTutorialThereIsNothingToLearn) {
    engine::Prefs::setInt("Help", 1);
    boot();
    ASSERT_FALSE(app::playThroughClassicMenu(world, kFrame, 1, log));
    world.frame(kFrame);
    std::ostringstream taught;
    // Taken just before the call, so that frames spent on the menu walk don't count.
    const double before = world.unscaledTime();
    EXPECT_FALSE(app::completeOlderTutorial(world, kFrame, taught));
    EXPECT_EQ(taught.str(), "");
    // Exact equality of doubles is right here: the clock moves only with frames, and a call that
    // runs none leaves the very same value.
    EXPECT_EQ(world.unscaledTime(), before) << "no frame was spent";
}

// Every mission of the list, in a row from a fresh install: each win opens
// the next and pays its mission cash once, and the result page leads back
// to the list every time.
TEST_F(ClassicRun, EveryMissionOfTheListIsPlayedInARowAndEachWinOpensTheNext) {
    boot();
    // The expected balance, added up from the reward table. It starts at 0 because a fresh save
    // holds no coins, and a reward paid twice would show as a surplus in that round.
    int cash = 0;
    for (int m = 1; m <= content::kClassicMissions; ++m) {
        SCOPED_TRACE(fmt::format("mission {}", m));
        auto failed = app::playThroughClassicMenu(world, kFrame, m, log);
        ASSERT_FALSE(failed) << *failed;
        world.frame(kFrame);
        // Called in every round without asking which missions teach: where there is no tutorial it
        // returns success and spends no frame.
        failed = app::completeOlderTutorial(world, kFrame, log);
        ASSERT_FALSE(failed) << *failed;
        std::ostringstream transcript;
        app::MissionBot bot(world, kFrame, transcript);
        ASSERT_EQ(bot.play(m, 600), app::MissionTranscript::Outcome::Won) << transcript.str();
        cash += content::kLevelRewardvalues[size_t(m - 1)];
        EXPECT_EQ(Upgradepage::CheckCash(), cash);
        // Holds for the last mission too, where the counter ends one past the end of the list.
        EXPECT_EQ(engine::Prefs::getInt(Upgradepage::Totalmissionsunlocked), m + 1);
        // Leaves the result page so that the next round finds the menu on the list, where the walk
        // to mission m + 1 can begin.
        failed = app::returnToMenu(world, kFrame);
        ASSERT_FALSE(failed) << *failed;
    }
}

TEST_F(ClassicRun, ALockedOrMissingMissionStopsTheWayWithItsReason) {
    boot();
    struct Refused {
        int mission;
        const char* because;
    };
    // 0 and 21 lie just outside either end of the list. Mission 2 is on it but still locked, as a
    // fresh save opens mission 1 alone, so it must give a different reason.
    const Refused cases[] = {{0, "not on the older list"}, {21, "not on the older list"}, {2, "is locked"}};
    for (const Refused& c : cases) {
        auto failed = app::playThroughClassicMenu(world, kFrame, c.mission, log);
        ASSERT_TRUE(failed) << c.mission;
        EXPECT_NE(failed->find(c.because), std::string::npos) << *failed;
        // A refusal has to come before any scene is loaded, which also lets the next case start
        // from the same menu.
        EXPECT_EQ(world.scenes().activeSceneName(), content::kMenuScene);
    }
    EXPECT_EQ(UIcontrol::Levelselected, 1) << "the locked mission's press chose nothing";
}

// The real program, a fresh install, the older menu from its settings file,
// and the driver's presses: the mission is reached, won and left.
TEST(ClassicMenuProgram, AFreshInstallPlaysTheFirstMissionOfTheOlderMenu) {
    testsupport::TempDir data;
    const auto settings = data.path() / "classic.toml";
    {
        // The inner block closes the stream, so the text is on disk before the program starts and
        // reads it.
        std::ofstream f(settings);
        f << "[menu]\nstyle = \"classic\"\n";
    }
    const std::string canvas = "/ClassicMenuCanvas/";
    // Setting "Help" first keeps the tutorial out of the mission. Mission 2 is pressed while
    // locked, and the gun page is queried straight after: it must still be closed before mission 1
    // is chosen.
    const std::string script = testsupport::kBootToMenu +
                               "pref set Help 1\n"
                               "press " + canvas + "Menupage/PlayButton\nwait 1.1\n"
                               "press " + canvas + "Modeselectionpage/MissionsButton\nwait 1.1\n"
                               "press " + canvas + "Missionselectionpage/Mission2\nwait 1.1\n"
                               "get " + canvas + "Upgradepage.active\n"
                               "press " + canvas + "Missionselectionpage/Mission1\nwait 1.1\n"
                               "press " + canvas + "Upgradepage/Playbutton\nwait 1\n"
                               "scene\n"
                               "get /Missions/Level1.active\n"
                               "get /Missions/Level2.active\n"
                               "send /Missions/Level1/AIplayer1 CheckHeadShot\n"
                               "send /Missions/Level1/AIplayer2 CheckHeadShot\n"
                               "set CameraControllesAssaults.myScript.rotationY -30\n"
                               "wait 3\n"
                               "send /Missions/Level1/AIplayer3 CheckHeadShot\n"
                               "wait 6\n"
                               "get UIcontrol.Obj.Levelcompleteset.active\n"
                               "pref get Totalmissionsunlocked\n"
                               "press /HUD/Levelcompleteset/Resultpanel/NextButton\n"
                               "wait 2\n"
                               "scene\n"
                               "get " + canvas + "Missionselectionpage.active\n"
                               "get " + canvas + "Missionselectionpage/Mission2/Open.active\n";
    auto r = testsupport::runLongshot(
        {"--data-dir", data.path().string(), "--settings", settings.string(), "drive"}, script);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Nine answers in script order: the gun page closed after the locked press, the scene,
    // missions 1 and 2, the result set, the counter at 2, the menu scene, its list, and mission
    // 2's open mark.
    EXPECT_EQ(testsupport::outputLines(r.out),
              (std::vector<std::string>{"false", "Ingame", "true", "false", "true", "2", "Menu", "true", "true"}))
        << r.out << r.err;
}

}  // namespace
