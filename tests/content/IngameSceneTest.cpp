// "Ingame", the level scene of the older menu: it switches on the mission
// picked on the older list, whatever mode the page manager left behind, and
// its first mission carries the older tutorial for a player who has not
// done the controls tutorial.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "content/ClassicMenuKit.h"
#include "content/Content.h"
#include "menus/LevelselectionPage.h"
#include "mission/Levelshandler.h"
#include "mission/Tutorial.h"
#include "mission/UIcontrol.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/GameFixture.h"

namespace {

// Loads the level scene with different leftovers in the static and saved state and checks which
// mission and which tutorial come up. That state is read as the scene starts, so each case writes
// it first and then calls load(), which replaces the scene of the case before. Because statics and
// saved values carry over from case to case, each case sets the ones it depends on.
struct IngameScene : testsupport::GameFixture {
    IngameScene() {
        content::registerAll();
        engine::Canvas::setScreenSize({1280, 720});
    }
    void load() {
        ASSERT_TRUE(world.scenes().load(content::kIngameScene));
        driver.advanceFrames(2);
        ASSERT_EQ(world.scenes().activeSceneName(), content::kIngameScene);
        ASSERT_TRUE(Levelshandler::Obj);
    }
    // Lists the names instead of counting, so a second mission left on fails the comparison and
    // shows which one it was.
    std::vector<std::string> activeMissions() const {
        std::vector<std::string> on;
        for (const auto& m : Levelshandler::Obj->Alllevels)
            if (m && m->activeSelf()) on.push_back(m->name());
        return on;
    }
};

struct Pick {
    int mission;
    bool careerLeftOn;  // the page manager's career mode still set from earlier
    int currentLevel;   // the page manager's level, which must not decide
};

TEST_F(IngameScene, TheMissionChosenOnTheOlderListIsTheOneSwitchedOn) {
    // The first, a middle and the last mission run with career mode off. The fourth case sets
    // career mode with level 9, and mission 4 must still be the one switched on.
    const Pick picks[] = {{1, false, 1}, {7, false, 1}, {content::kClassicMissions, false, 1}, {4, true, 9}};
    for (const Pick& p : picks) {
        SCOPED_TRACE(fmt::format("mission {}, career {}, level {}", p.mission, p.careerLeftOn, p.currentLevel));
        UIcontrol::Levelselected = p.mission;
        UIcontrol::isCareerMode = p.careerLeftOn;
        LevelselectionPage::CurrentLevel = p.currentLevel;
        load();
        EXPECT_EQ(Levelshandler::Obj->Alllevels.size(), size_t(content::kClassicMissions));
        EXPECT_EQ(activeMissions(), std::vector<std::string>{fmt::format("Level{}", p.mission)});
        EXPECT_GT(UIcontrol::Leveltarget, 0) << "the mission's soldiers are its target";
        // The load must leave the page manager's level alone: in the fourth case it is still 9.
        EXPECT_EQ(LevelselectionPage::CurrentLevel, p.currentLevel);
    }
}

struct Teach {
    int mission;
    bool helpDone;
    bool taught;
};

TEST_F(IngameScene, OnlyTheFirstMissionTeachesAndOnlyUntilTheControlsTutorialIsDone) {
    // Differs in one thing at a time from the first case: the second has the controls tutorial
    // done, the third picks another mission.
    const Teach cases[] = {{1, false, true}, {1, true, false}, {5, false, false}};
    for (const Teach& c : cases) {
        SCOPED_TRACE(fmt::format("mission {}, help done {}", c.mission, c.helpDone));
        if (c.helpDone) engine::Prefs::setInt("Help", 1);
        else engine::Prefs::deleteKey("Help");
        UIcontrol::Levelselected = c.mission;
        load();
        EXPECT_EQ(bool(Tutorial::Obj), c.taught);
        ASSERT_TRUE(UIcontrol::Obj);
        // Holds for the untaught cases too, where both pointers must be null.
        EXPECT_EQ(UIcontrol::Obj->Tutorialref.get(), Tutorial::Obj.get()) << "the controller reports to it";
        if (!c.taught) continue;
        const Tutorial& t = *Tutorial::Obj;
        ASSERT_EQ(t.Alltutorialtexts.size(), 9u);
        EXPECT_TRUE(t.Alltutorialtexts[0]->activeInHierarchy()) << "the first hint is up";
        // The controls are there while the first hint is up but do not take touches. The loop goes
        // over the addresses of the fields, so it reads the tutorial's own references and not
        // copies.
        for (const auto* control : {&t.Pausebtn, &t.Joystickbtn, &t.Shootbtn, &t.Zoombtn, &t.Crouchbtn, &t.Jumpbtn}) {
            ASSERT_TRUE(*control);
            EXPECT_FALSE((*control)->raycastTarget) << (*control)->gameObject().name() << " takes touches";
        }
    }
}

}  // namespace
