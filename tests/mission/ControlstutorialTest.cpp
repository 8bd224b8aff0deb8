// The controls tutorial of the training yard: who gets it, the step each
// control teaches, and an end that sends the player home once.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "menus/LevelselectionPage.h"
#include "mission/Controlstutorial.h"
#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "player/CameraControllesAssaults.h"
#include "support/GameFixture.h"
#include "TutorialHud.h"

namespace {

using engine::GameObject;

// The five controls in the order of the masks below.
enum Control { kJoystick, kCrouch, kJump, kZoom, kShoot, kControls };

// Holds a tutorial and a HUD that stay unbuilt until a test calls build(). The tutorial decides
// when it is created whether it applies, so level, mode and the stored "Help" value must be in
// place first.
struct ControlsFixture : testsupport::GameFixture {
    UIcontrol* ui = nullptr;
    Controlstutorial* tutorial = nullptr;
    tutorialtest::TutorialHud hud;

    // The defaults are those of a player who is taught: career mode at level 1. Tests for other
    // players overwrite them before build().
    ControlsFixture() {
        LevelselectionPage::CurrentLevel = 1;
        UIcontrol::isCareerMode = true;
    }

    void build() {
        hud = tutorialtest::buildTutorialHud(world, kControls);
        ui = world.createObject("UIcontrol").addComponent<UIcontrol>();
        GameObject& holder = world.createObject("Controlstutorial");
        // Kept off while the five controls and the hints are wired, since switching it on creates
        // the tutorial, which hides the controls it was given.
        holder.setActive(false);
        tutorial = holder.addComponent<Controlstutorial>();
        tutorial->Joystick = hud.controls[kJoystick];
        tutorial->Crouch = hud.controls[kCrouch];
        tutorial->Jumpbtn = hud.controls[kJump];
        tutorial->Zoombtn = hud.controls[kZoom];
        tutorial->Shootbtn = hud.controls[kShoot];
        tutorial->Alltexts = hud.hints;
        holder.setActive(true);
        driver.advanceFrames(1);
    }

    int shownHint() const { return hud.shownHint(); }
    // Both masks use bit i for the control with enum value i, so joystick and crouch together read
    // as 1 + 2 = 3.
    unsigned shownControls() const { return hud.shown(); }
    unsigned touchableControls() const { return hud.touchable(); }
    // What the look controller and the joystick report for a fast drag and a press.
    void lookDrag() {
        // Acts at step 0 only, so a drag at a later step does not bring the joystick step back.
        if (tutorial->Count == 0) tutorial->ShowJoystick();
    }
    void joystickPress() {
        // Only schedules the next step by name, two seconds ahead. Count therefore stays 1 right
        // after the press and becomes 2 when the delay has run out.
        if (tutorial->Count == 1) tutorial->invoke("ShowCrouchbutton", 2);
    }
};

// For example kJump is 2, which gives 1 << 2 = 4. With five controls kAll is 32 - 1 = 31.
constexpr unsigned bit(Control c) { return 1u << c; }
constexpr unsigned kAll = (1u << kControls) - 1;

// The first three fields set the scene up before the tutorial is created; the last is the expected
// outcome.
struct WhoCase {
    int level;
    bool challenge;
    bool helpDone;
    bool taught;
};

// Lets the test framework print a failing case in words, for example "level 1 career, done".
std::ostream& operator<<(std::ostream& os, const WhoCase& c) {
    return os << "level " << c.level << (c.challenge ? " challenge" : " career") << (c.helpDone ? ", done" : "");
}

struct WhoIsTaught : ControlsFixture, ::testing::WithParamInterface<WhoCase> {};

TEST_P(WhoIsTaught, OnlyAFirstRunOfTheFirstCareerLevel) {
    const WhoCase& c = GetParam();
    LevelselectionPage::CurrentLevel = c.level;
    UIcontrol::isChallengeMode = c.challenge;
    UIcontrol::isCareerMode = !c.challenge;
    if (c.helpDone) engine::Prefs::setInt("Help", 1);
    build();
    EXPECT_EQ(tutorial->gameObject().activeSelf(), c.taught);
    // A tutorial that does not apply must also leave the static reference empty, so that code
    // asking for a running tutorial finds none.
    EXPECT_EQ(Controlstutorial::Obj.get(), c.taught ? tutorial : nullptr);
    if (c.taught) {
        EXPECT_EQ(shownControls(), 0u) << "every control waits for its step";
        EXPECT_TRUE(CameraControllesAssaults::Ignorenow) << "no look before the first hint";
        // Slightly more than one second, so that the delayed first hint has come up. The look
        // block has to end by the same moment, or the player could not do the drag that the hint
        // asks for.
        driver.advanceSeconds(1.05);
        EXPECT_EQ(shownHint(), 0);
        EXPECT_FALSE(CameraControllesAssaults::Ignorenow);
    } else {
        EXPECT_EQ(shownControls(), kAll);
    }
}

// The first case is the one that is taught. Each of the others changes a single condition of it:
// help already done, level 2, or challenge mode.
INSTANTIATE_TEST_SUITE_P(Tutorials, WhoIsTaught,
                         ::testing::Values(WhoCase{1, false, false, true}, WhoCase{1, false, true, false},
                                           WhoCase{2, false, false, false}, WhoCase{1, true, false, false}));

TEST_F(ControlsFixture, CrouchingAtTheJoystickStepCrouchesButTeachesNothing) {
    build();
    driver.advanceSeconds(1.05);
    lookDrag();
    ASSERT_EQ(tutorial->Count, 1);
    // The crouch button is hidden at this step, so the test calls the HUD operation directly.
    // Count 1 waits for the joystick, and a crouch must not move it on.
    ui->CheckCrouchStatus();
    EXPECT_TRUE(UIcontrol::CheckCrouch) << "the player crouches as usual";
    EXPECT_EQ(tutorial->Count, 1);
    EXPECT_EQ(shownHint(), 1);
    EXPECT_EQ(shownControls(), bit(kJoystick));
    // Out of order, a step's own operation called by name changes nothing either.
    tutorial->Showstandbutton();
    // This operation belongs to the end of the tutorial. Run at step 1 it must not store "Help",
    // or the player would lose the remaining lessons.
    tutorial->Enableallbuttons();
    EXPECT_EQ(tutorial->Count, 1);
    EXPECT_EQ(engine::Prefs::getInt("Help"), 0);
}

// One player action and the state expected after it. A hint of -1 means that no hint is up, and
// untouchable lists controls that are locked, even though they may still be shown.
struct WalkStep {
    const char* action;
    std::function<void(ControlsFixture&)> act;
    int count;
    int hint;
    unsigned shown;
    unsigned untouchable;
};

TEST_F(ControlsFixture, AFullWalkShowsOneControlAtATimeAndEndsOnce) {
    build();
    engine::LogCapture log;
    const unsigned upToJump = bit(kJoystick) | bit(kCrouch) | bit(kJump);
    const WalkStep steps[] = {
        {"wait for the first hint", [](ControlsFixture& f) { f.driver.advanceSeconds(1.05); }, 0, 0, 0, 0},
        {"drag the view", [](ControlsFixture& f) { f.lookDrag(); }, 1, 1, bit(kJoystick), 0},
        {"press the joystick", [](ControlsFixture& f) { f.joystickPress(); }, 1, 1, bit(kJoystick), 0},
        {"walk for 2 s", [](ControlsFixture& f) { f.driver.advanceSeconds(2.05); }, 2, 2,
         bit(kJoystick) | bit(kCrouch), 0},
        {"crouch", [](ControlsFixture& f) { f.ui->CheckCrouchStatus(); }, 3, 3, bit(kJoystick) | bit(kCrouch), 0},
        {"stand up", [](ControlsFixture& f) { f.ui->CheckCrouchStatus(); }, 4, 4, upToJump, bit(kCrouch)},
        {"jump", [](ControlsFixture& f) { f.ui->CheckJumpfunc(); }, 5, 5, upToJump | bit(kZoom),
         bit(kCrouch) | bit(kJump)},
        {"zoom in", [](ControlsFixture& f) { f.ui->CheckZoomstatus(); }, 6, 6, kAll,
         bit(kCrouch) | bit(kJump) | bit(kZoom)},
        {"press fire", [](ControlsFixture& f) { f.ui->Shootnow(); }, 6, -1, kAll, bit(kCrouch) | bit(kJump) | bit(kZoom)},
        {"release fire and wait 2 s",
         [](ControlsFixture& f) {
             f.ui->Stopshootnow();
             f.driver.advanceSeconds(2.05);
         },
         7, 7, kAll, bit(kCrouch) | bit(kJump)},
        {"zoom out", [](ControlsFixture& f) { f.ui->CheckZoomstatus(); }, Controlstutorial::kFinished, 8, kAll, 0},
    };
    // The steps share one tutorial, so each row starts from the state the previous one left, and
    // the first failing row can make later rows fail too.
    for (const WalkStep& s : steps) {
        SCOPED_TRACE(s.action);
        s.act(*this);
        EXPECT_EQ(tutorial->Count, s.count);
        EXPECT_EQ(shownHint(), s.hint);
        EXPECT_EQ(shownControls(), s.shown);
        // The table lists locked controls, so the mask is turned round here. After the jump,
        // crouch and jump are locked: 31 without 2 + 4 leaves 25.
        EXPECT_EQ(touchableControls(), kAll & ~s.untouchable);
    }
    EXPECT_FALSE(tutorial->Disablejoystick);
    EXPECT_EQ(engine::Prefs::getInt("Help"), 1);
    EXPECT_FALSE(log.contains("ignored")) << "every action came at its own step";
}

TEST_F(ControlsFixture, FinishingTwiceEndsTheTutorialOnce) {
    build();
    driver.advanceSeconds(1.05);
    // Jumps straight to the last step, the one that waits for zooming out, without walking through
    // the earlier ones.
    tutorial->Count = 7;
    engine::LogCapture log;
    ui->CheckZoomstatus();
    // The first zoom ends the tutorial. This second one and the direct call below must not
    // schedule "HelpComplete" again.
    ui->CheckZoomstatus();
    tutorial->Enableallbuttons();
    EXPECT_TRUE(ui->isInvoking("HelpComplete"));
    // 2.9 s and then 0.2 s bracket the three-second delay, so the call is shown to come neither
    // early nor late.
    driver.advanceSeconds(2.9);
    EXPECT_FALSE(log.contains("no ad scheduler")) << "not before 3 s";
    driver.advanceSeconds(0.2);
    size_t ends = 0;
    // Each comparison adds 0 or 1, so the sum is the number of lines with the message. Checking
    // only that it occurs would miss a second run.
    for (const engine::LogLine& line : log.lines()) ends += line.text.find("no ad scheduler") != std::string::npos;
    EXPECT_EQ(ends, 1u) << "\"HelpComplete\" asks for one interstitial each time it runs";
    EXPECT_FALSE(ui->isInvoking("HelpComplete"));
}

}  // namespace
