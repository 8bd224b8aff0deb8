// The first level's older step tutorial: who gets it and the walk through
// its steps with the HUD's buttons, ending on the briefing.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "menus/LevelselectionPage.h"
#include "mission/Tutorial.h"
#include "mission/UIcontrol.h"
#include "platform/prefs/Prefs.h"
#include "support/GameFixture.h"
#include "TutorialHud.h"

namespace {

using engine::GameObject;

// The values serve as indexes into hud.controls and as bit positions in the touch masks, so
// kButtons must stay last to be the number of buttons, 6.
enum Button { kPause, kJoystick, kShoot, kZoom, kCrouch, kJump, kButtons };

struct OlderFixture : testsupport::GameFixture {
    UIcontrol* ui = nullptr;
    Tutorial* tutorial = nullptr;
    tutorialtest::TutorialHud hud;

    // The settings under which the tutorial is given. A test that wants others must change them
    // before build(), where the decision falls.
    OlderFixture() {
        LevelselectionPage::CurrentLevel = 1;
        UIcontrol::isCareerMode = true;
    }

    void build() {
        hud = tutorialtest::buildTutorialHud(world, kButtons);
        ui = world.createObject("UIcontrol").addComponent<UIcontrol>();
        GameObject& holder = world.createObject("Tutorial");
        // The holder stays inactive while the buttons and hints are assigned, so the tutorial does
        // not start before its references are set. Switching it on and running one frame then
        // starts it.
        holder.setActive(false);
        tutorial = holder.addComponent<Tutorial>();
        tutorial->Pausebtn = hud.controls[kPause];
        tutorial->Joystickbtn = hud.controls[kJoystick];
        tutorial->Shootbtn = hud.controls[kShoot];
        tutorial->Zoombtn = hud.controls[kZoom];
        tutorial->Crouchbtn = hud.controls[kCrouch];
        tutorial->Jumpbtn = hud.controls[kJump];
        tutorial->Alltutorialtexts = hud.hints;
        holder.setActive(true);
        driver.advanceFrames(1);
    }

    int shownHint() const { return hud.shownHint(); }
    unsigned touchable() const { return hud.touchable(); }
};

constexpr unsigned bit(Button b) { return 1u << b; }
// The lowest kButtons bits set: (1 << 6) - 1 = 63, meaning that every button takes touches.
constexpr unsigned kAll = (1u << kButtons) - 1;

struct OlderWho {
    int level;
    bool helpDone;
    bool taught;
};

std::ostream& operator<<(std::ostream& os, const OlderWho& c) {
    return os << "level " << c.level << (c.helpDone ? " after the controls tutorial" : "");
}

struct OlderWhoIsTaught : OlderFixture, ::testing::WithParamInterface<OlderWho> {};

TEST_P(OlderWhoIsTaught, OnlyTheFirstLevelBeforeTheControlsTutorial) {
    const OlderWho& c = GetParam();
    LevelselectionPage::CurrentLevel = c.level;
    if (c.helpDone) engine::Prefs::setInt("Help", 1);
    build();
    EXPECT_EQ(tutorial->gameObject().activeSelf(), c.taught);
    // When the tutorial is refused, its object is switched off, Obj stays empty and the buttons
    // keep working. When it is given, all touches are blocked and the jump image is disabled as
    // well.
    EXPECT_EQ(Tutorial::Obj.get(), c.taught ? tutorial : nullptr);
    EXPECT_EQ(touchable(), c.taught ? 0u : kAll);
    EXPECT_EQ(hud.controls[kJump]->enabled(), !c.taught);
}

// Each of the two refused cases breaks one condition only: the stored Help value, or the level.
INSTANTIATE_TEST_SUITE_P(Tutorials, OlderWhoIsTaught,
                         ::testing::Values(OlderWho{1, false, true}, OlderWho{1, true, false}, OlderWho{4, false, false}));

// One action, followed by the state expected right after it: the step count, the hint on screen
// (-1 for none) and the mask of touchable buttons.
struct OlderStep {
    const char* action;
    std::function<void(OlderFixture&)> act;
    int count;
    int hint;
    unsigned touchable;
};

TEST_F(OlderFixture, EachButtonTeachesItsStepAndTheEndBringsTheBriefing) {
    build();
    // The buttons' actions are called on ui, which needs this reference to report them to the
    // tutorial.
    ui->Tutorialref = tutorial;
    GameObject& briefing = world.createObject("Targetpage");
    briefing.setActive(false);
    ui->Targetpage = &briefing;
    // The rows form one continuous walk, each starting from the state the last one left, so they
    // cannot be reordered. A press before its step changes nothing. Zooming takes two presses with
    // a 2 s pause between them, during which no hint shows and zoom takes no touches. The hints do
    // not follow the count: zooming out brings hint 7, and the jump then brings 5.
    const OlderStep steps[] = {
        {"start", [](OlderFixture&) {}, 0, 0, 0},
        {"zoom before its step", [](OlderFixture& f) { f.ui->CheckZoomstatus(); }, 0, 0, 0},
        {"drag the view", [](OlderFixture& f) { f.tutorial->Lookdragged(); }, 1, 1, bit(kJoystick)},
        {"press the joystick, wait 3 s",
         [](OlderFixture& f) {
             // The extra 0.05 s puts the check just past the 3 s wait.
             f.tutorial->Joystickpressed();
             f.driver.advanceSeconds(3.05);
         },
         2, 2, bit(kJoystick) | bit(kShoot)},
        {"release fire", [](OlderFixture& f) { f.ui->Stopshootnow(); }, 3, 3, bit(kJoystick) | bit(kZoom)},
        {"zoom in", [](OlderFixture& f) { f.ui->CheckZoomstatus(); }, 4, -1, bit(kJoystick)},
        {"wait 2 s", [](OlderFixture& f) { f.driver.advanceSeconds(2.05); }, 4, 4, bit(kJoystick) | bit(kZoom)},
        {"zoom out", [](OlderFixture& f) { f.ui->CheckZoomstatus(); }, 5, 7, bit(kJoystick) | bit(kJump)},
        {"jump", [](OlderFixture& f) { f.ui->CheckJumpfunc(); }, 6, 5, bit(kJoystick) | bit(kJump) | bit(kCrouch)},
        {"crouch", [](OlderFixture& f) { f.ui->CheckCrouchStatus(); }, 7, 6, bit(kJoystick) | bit(kJump) | bit(kCrouch)},
        {"stand up", [](OlderFixture& f) { f.ui->CheckCrouchStatus(); }, 8, 8, kAll},
    };
    for (const OlderStep& s : steps) {
        SCOPED_TRACE(s.action);
        s.act(*this);
        EXPECT_EQ(tutorial->count, s.count);
        EXPECT_EQ(shownHint(), s.hint);
        EXPECT_EQ(touchable(), s.touchable);
    }
    EXPECT_TRUE(hud.controls[kJump]->enabled());
    EXPECT_TRUE(hud.controls[kCrouch]->enabled());
    EXPECT_FALSE(tutorial->Disablejoystick);
    // Together with the next wait this encloses the 2 s delay: no briefing at 1.9 s, shown by 2.1
    // s.
    driver.advanceSeconds(1.9);
    EXPECT_FALSE(briefing.activeSelf()) << "not before 2 s";
    driver.advanceSeconds(0.2);
    EXPECT_TRUE(briefing.activeSelf()) << "the briefing follows the last hint";
    EXPECT_EQ(engine::Prefs::getInt("Help"), 0) << "the older tutorial stores nothing";
}

}  // namespace
