// The movement stick under a finger, the tutorials that hold it, the
// keyboard fallback; and the two companions for other characters: hands on
// the gun by inverse kinematics, a label that faces the player.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "mission/Controlstutorial.h"
#include "mission/Tutorial.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/Ikweight.h"
#include "player/Lookplayer.h"
#include "player/Virtualjoystick.h"
#include "player/playercontroller.h"
#include "support/GameFixture.h"

using engine::Vector2;
using engine::Vector3;

namespace bodystick {

// Drives the movement stick as a finger would: a press at a screen point reaches the pad through
// the canvas raycast, the stick turns it into an input vector, and the knob's position mirrors
// that vector. The fixture builds the pad and knob first and attaches the stick last, so a test
// can press at once. Tutorials are linked by hand where a test needs them, and delays are run off
// through the driver. The companion tests at the end use the same world but leave the stick alone.
struct StickFixture : testsupport::GameFixture {
    engine::EventSystem* events = nullptr;
    engine::GameObject* pad = nullptr;
    engine::RectTransform* padRect = nullptr;
    engine::RectTransform* knob = nullptr;
    Virtualjoystick* stick = nullptr;
    // The pad's lower-right corner sits here on the screen; the pad is 200 × 200.
    static constexpr Vector2 kCorner{400, 100};

    StickFixture() {
        engine::Canvas::setScreenSize({1280, 720});
        engine::GameObject& canvas = world.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        canvas.addComponent<engine::GraphicRaycaster>();
        events = world.createObject("EventSystem").addComponent<engine::EventSystem>();
        pad = &world.createObject("JoystickBg", &canvas);
        padRect = &engine::RectTransform::of(*pad);
        // Anchored to the canvas's lower-left corner with the pivot at its own lower right, the
        // pad has an anchored position that is also a screen point. It covers x 200 to 400 and y
        // 100 to 300, which is what at() relies on.
        padRect->setAnchors({0, 0}, {0, 0});
        padRect->pivot = {1, 0};
        padRect->sizeDelta = {200, 200};
        padRect->setAnchoredPosition(kCorner);
        pad->addComponent<engine::Image>();
        engine::GameObject& k = world.createObject("Knob", pad);
        knob = &engine::RectTransform::of(k);
        knob->sizeDelta = {60, 60};
        // The knob lies on top of the pad, so it must not take raycasts; otherwise a press in the
        // middle would hit the knob's image instead of the pad's.
        k.addComponent<engine::Image>()->raycastTarget = false;
        // The knob image is set before the stick is attached, so whatever the stick does on being
        // attached already finds it.
        auto owned = std::make_unique<Virtualjoystick>();
        owned->Joystickimage = k.getComponent<engine::Image>();
        stick = static_cast<Virtualjoystick*>(pad->addComponent(std::move(owned)));
    }

    // A screen point at (u, v) of the pad: u 0..1 from left to right, v from bottom to top.
    static Vector2 at(float u, float v) { return kCorner + Vector2{(u - 1) * 200, v * 200}; }
};

}  // namespace bodystick

using namespace bodystick;

TEST_F(StickFixture, RegistersAndTakesItsOwnImageAsThePad) {
    EXPECT_EQ(Virtualjoystick::Obj.get(), stick);
    // The fixture leaves Bgimage unset and no frame has run, so the stick must have picked up the
    // pad's image on being attached. The Image therefore has to be on the pad before the stick.
    EXPECT_EQ(stick->Bgimage.get(), pad->getComponent<engine::Image>());
}

// The expected input is (2u - 1, 0, 2v - 1): the screen's vertical becomes z and y stays 0. For u
// 0.75 and v 0.25 the finger is at screen (350, 150) and the input is (0.5, 0, -0.5).
struct PressCase {
    float u, v;
    Vector3 input;
};

TEST_F(StickFixture, TheFingerOnThePadSetsTheInputAndTheKnob) {
    for (const PressCase& c : std::vector<PressCase>{{0.5f, 0.5f, {0, 0, 0}},
                                                     {1, 0.5f, {1, 0, 0}},
                                                     {0, 0.5f, {-1, 0, 0}},
                                                     {0.5f, 1, {0, 0, 1}},
                                                     {0.75f, 0.25f, {0.5f, 0, -0.5f}}}) {
        SCOPED_TRACE(testing::Message() << "at " << c.u << ", " << c.v);
        events->pointerDown(0, at(c.u, c.v));
        EXPECT_NEAR(stick->inputvector.x, c.input.x, 1e-4);
        EXPECT_NEAR(stick->inputvector.z, c.input.z, 1e-4);
        EXPECT_EQ(stick->inputvector.y, 0);
        // The knob moves by the input times 100, half the pad's width, so an input of length one
        // puts its centre 100 units from the middle.
        EXPECT_NEAR(knob->anchoredPosition().x, c.input.x * 100, 1e-3);
        EXPECT_NEAR(knob->anchoredPosition().y, c.input.z * 100, 1e-3);
        EXPECT_FLOAT_EQ(stick->Horizontal(), c.input.x);
        EXPECT_FLOAT_EQ(stick->Vertical(), c.input.z);
        // The same pointer id is pressed again in the next case, so it has to be let go first.
        events->pointerUp(0, at(c.u, c.v));
    }
}

TEST_F(StickFixture, DraggedPastTheRimGivesLengthOneInTheDragDirectionAndReleaseCentres) {
    const Vector2 centre = at(0.5f, 0.5f);
    // From the centre the drag below is (300, 400) pixels, or (3, 4) in half-pads. Its length of 5
    // is cut to one, which gives (0.6, 0.8) and a knob at (60, 80).
    events->pointerDown(2, centre);
    // Up and to the right, far beyond the corner of the pad.
    events->pointerMove(2, centre + Vector2{300, 400});
    EXPECT_NEAR(engine::math::magnitude(stick->inputvector), 1, 1e-4);
    EXPECT_NEAR(stick->inputvector.x, 0.6f, 1e-4);
    EXPECT_NEAR(stick->inputvector.z, 0.8f, 1e-4);
    EXPECT_NEAR(knob->anchoredPosition().x, 60, 1e-3) << "the knob stays on the rim";
    EXPECT_NEAR(knob->anchoredPosition().y, 80, 1e-3);
    // Inside the rim the input is not normalised.
    events->pointerMove(2, at(0.6f, 0.5f));
    // 2 × 0.6 - 1 = 0.2. Normalising here too would give 1, and a light push could no longer mean
    // a slow walk.
    EXPECT_NEAR(stick->inputvector.x, 0.2f, 1e-4);

    // The release point is far off the pad, yet it must still reach the stick that took the press,
    // or the input would stay stuck.
    events->pointerUp(2, centre + Vector2{300, 400});
    EXPECT_EQ(stick->inputvector, Vector3(0));
    EXPECT_EQ(knob->anchoredPosition(), Vector2(0));
}

TEST_F(StickFixture, APointerThatCannotBePlacedOnThePadChangesNothing) {
    events->pointerDown(0, at(1, 1));
    events->pointerUp(0, at(1, 1));
    // The release above has centred the stick, so this value can only survive if onDrag writes
    // nothing. A zero or a rim value would show up at once.
    stick->inputvector = {0.3f, 0, 0.4f};
    padRect->gameObject().transform().setLocalScale(Vector3{0});  // no point on it can be found
    engine::PointerEventData data;
    data.position = at(0.9f, 0.9f);
    // Called directly, so the result does not hang on the event system finding a pad that has
    // shrunk to nothing.
    stick->onDrag(data);
    EXPECT_EQ(stick->inputvector, Vector3(0.3f, 0, 0.4f));
}

TEST_F(StickFixture, ATutorialLockHoldsTheStickCentred) {
    // The stick knows two kinds of tutorial through separate references, so the lock is tried with
    // one of them linked at a time.
    for (bool controlsTutorial : {false, true}) {
        SCOPED_TRACE(controlsTutorial ? "controls tutorial" : "older tutorial");
        engine::GameObject& o = world.createObject("Tutorial");
        if (controlsTutorial) {
            auto* t = o.addComponent<Controlstutorial>();
            t->Disablejoystick = true;
            // Step 2 keeps the press below from scheduling a tutorial step, which happens at step
            // 1.
            t->Count = 2;
            stick->_Controlsref = t;
        } else {
            auto* t = o.addComponent<Tutorial>();
            t->Disablejoystick = true;
            t->count = 2;
            stick->_Tutorialref = t;
        }
        // Start off centre, so that the lock has to reset both input and knob; merely ignoring the
        // finger would leave these values standing. Unlocked, the press would give z = 1 and the
        // drag z = -1.
        stick->inputvector = {1, 0, 0};
        knob->setAnchoredPosition({100, 0});
        events->pointerDown(0, at(0.5f, 1));
        events->pointerMove(0, at(0.5f, 0));
        EXPECT_EQ(stick->inputvector, Vector3(0));
        EXPECT_EQ(knob->anchoredPosition(), Vector2(0));
        events->pointerUp(0, at(0.5f, 0));
        // Both links are cleared before the tutorial is destroyed, so the next case starts with
        // just its own.
        stick->_Tutorialref = nullptr;
        stick->_Controlsref = nullptr;
        world.destroy(o);
        driver.advanceFrames(1);
    }
}

TEST_F(StickFixture, PressingAtStepOneAdvancesEachTutorialOnceAfterItsDelay) {
    auto* older = world.createObject("Tutorial").addComponent<Tutorial>();
    auto* controls = world.createObject("Controlstutorial").addComponent<Controlstutorial>();
    older->count = 1;
    controls->Count = 1;
    stick->_Tutorialref = older;
    stick->_Controlsref = controls;
    engine::LogCapture log;
    // The clock starts here. The second press comes at 0.5 s, the checks at 1.9 and 2.1 s bracket
    // the 2 s delay, and the one at 3.3 s lies past the 3 s delay. Schedules made by the second
    // press would fall due at 2.5 and 3.5 s.
    events->pointerDown(0, at(0.5f, 0.5f));
    events->pointerUp(0, at(0.5f, 0.5f));
    driver.advanceSeconds(0.5);
    events->pointerDown(0, at(0.5f, 0.5f));  // pressed again before the hint came
    events->pointerUp(0, at(0.5f, 0.5f));
    driver.advanceSeconds(1.4);
    EXPECT_EQ(controls->Count, 1) << "not before 2 s";
    driver.advanceSeconds(0.2);
    EXPECT_EQ(controls->Count, 2);
    EXPECT_TRUE(controls->Disablejoystick) << "the crouch step holds the stick";
    EXPECT_EQ(older->count, 1) << "not before 3 s";
    driver.advanceSeconds(1.2);
    EXPECT_EQ(older->count, 2);
    EXPECT_TRUE(older->Disablejoystick);
    // Runs on to 6.3 s, well past the time a second schedule would have fallen due.
    driver.advanceSeconds(3);
    // A second schedule would have arrived at step 2 and been turned away.
    EXPECT_FALSE(log.contains("ShowCrouchbutton at step")) << "once, however often it was pressed";
    EXPECT_FALSE(older->isInvoking("Enableshootnow"));

    // Both tutorials locked the stick on reaching step 2. The locks come off so that the step
    // number alone can explain why nothing is scheduled below.
    older->Disablejoystick = controls->Disablejoystick = false;
    older->count = 2;
    controls->Count = 3;
    events->pointerDown(0, at(0.5f, 0.5f));
    EXPECT_FALSE(controls->isInvoking("ShowCrouchbutton")) << "only at step 1";
    EXPECT_FALSE(older->isInvoking("Enableshootnow"));
    // Longer than either delay, so a schedule that isInvoking missed would still change a count.
    driver.advanceSeconds(4);
    EXPECT_EQ(controls->Count, 3);
    EXPECT_EQ(older->count, 2);
}

TEST_F(StickFixture, WithoutAFingerTheKeyboardAxesSteer) {
    engine::ScriptedInput& input = world.service<engine::InputSystem>().script();
    input.press(engine::KeyCode::D);
    input.press(engine::KeyCode::S);
    driver.advanceFrames(1);
    EXPECT_EQ(stick->Horizontal(), 1);
    EXPECT_EQ(stick->Vertical(), -1);
    // The keys are still down. The finger's (-0.5, 0.5) has the opposite sign to the keys on both
    // axes, so neither a sum nor the wrong source could pass.
    events->pointerDown(0, at(0.25f, 0.75f));
    EXPECT_FLOAT_EQ(stick->Horizontal(), -0.5f) << "the finger wins";
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.5f);
}

// ---- companions ---------------------------------------------------------------------------------

TEST_F(StickFixture, HandsFollowTheirTargetsAndTheChestAndHeadBendByTheOffset) {
    engine::GameObject& soldier = world.createObject("Soldier");
    auto* anim = soldier.addComponent<engine::Animator>();
    engine::GameObject& chest = world.createObject("Chest", &soldier);
    engine::GameObject& head = world.createObject("Head", &chest);
    anim->bindBone(engine::HumanBone::Chest, &chest);
    anim->bindBone(engine::HumanBone::Head, &head);
    engine::GameObject& rightTarget = world.createObject("RightGrip");
    rightTarget.transform().setPositionAndRotation({0.3f, 1.2f, 0.5f}, engine::math::euler(0, 30, 0));
    engine::GameObject& leftTarget = world.createObject("LeftGrip");
    leftTarget.transform().setPositionAndRotation({-0.2f, 1.3f, 0.8f}, engine::math::euler(10, 0, 0));
    auto owned = std::make_unique<Ikweight>();
    owned->Anim = anim;
    owned->righhandpos = &rightTarget;
    owned->Lefthandpos = &leftTarget;
    owned->offset = {0, 15, 0};
    // The targets and offset are filled in before this, so the component is complete when it joins
    // the soldier.
    auto* ik = static_cast<Ikweight*>(soldier.addComponent(std::move(owned)));
    driver.advanceFrames(2);

    // Spine was not set by the test; it comes from the chest bone bound to the animator.
    EXPECT_EQ(ik->Spine.get(), &chest);
    using engine::AvatarIKGoal;
    for (AvatarIKGoal g : {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand}) {
        EXPECT_EQ(anim->ikPositionWeight(g), 1);
        EXPECT_EQ(anim->ikRotationWeight(g), 1);
    }
    // A goal with no target keeps weight 0, so the foot stays with the animation.
    EXPECT_EQ(anim->ikPositionWeight(AvatarIKGoal::LeftFoot), 0);
    EXPECT_LT(engine::math::distance(anim->ikPosition(AvatarIKGoal::RightHand), {0.3f, 1.2f, 0.5f}), 1e-4f);
    EXPECT_LT(engine::math::distance(anim->ikPosition(AvatarIKGoal::LeftHand), {-0.2f, 1.3f, 0.8f}), 1e-4f);
    EXPECT_LT(engine::math::angle(anim->ikRotation(AvatarIKGoal::RightHand), engine::math::euler(0, 30, 0)), 0.01f);
    // Chest and head each get the full offset in local space, so the head, a child of the chest,
    // is turned 30 degrees in the world. A bend added anew to the last one in each frame would go
    // beyond 15.
    EXPECT_LT(engine::math::angle(chest.transform().localRotation(), engine::math::euler(0, 15, 0)), 0.01f);
    EXPECT_LT(engine::math::angle(head.transform().localRotation(), engine::math::euler(0, 15, 0)), 0.01f);

    // The targets move: the hands follow in the next pass.
    rightTarget.transform().setPosition({1, 1, 1});
    driver.advanceFrames(1);
    EXPECT_LT(engine::math::distance(anim->ikPosition(AvatarIKGoal::RightHand), {1, 1, 1}), 1e-4f);
}

TEST_F(StickFixture, ALabelTurnsToThePlayerKeepingItsRoll) {
    engine::GameObject& player = world.createObject("Player");
    player.transform().setPosition({10, 0, 0});
    player.addComponent<playercontroller>()->isenabled = false;
    engine::GameObject& label = world.createObject("Label");
    label.transform().setEulerAngles({0, 0, 30});
    auto* look = label.addComponent<Lookplayer>();
    driver.advanceFrames(1);
    // Nothing assigns Playerobj; the label finds the player for itself within the first frame.
    EXPECT_EQ(look->Playerobj.get(), &player);
    Vector3 e = label.transform().eulerAngles();
    EXPECT_NEAR(e.y, 90, 0.05);
    EXPECT_NEAR(e.x, 0, 0.05);
    EXPECT_NEAR(e.z, 30, 0.05);

    player.transform().setPosition({0, 10, 10});  // above and ahead: it looks up
    driver.advanceFrames(1);
    e = label.transform().eulerAngles();
    EXPECT_NEAR(e.y, 0, 0.05);
    // The player is as far above as ahead, so the label pitches up 45 degrees. Looking up is a
    // negative pitch, read back as 360 - 45 = 315.
    EXPECT_NEAR(e.x, 315, 0.05);
    EXPECT_NEAR(e.z, 30, 0.05);
}

TEST_F(StickFixture, ALabelWithNoPlayerStaysAsItIs) {
    engine::GameObject& label = world.createObject("Label");
    // Three different angles, none of them zero, so a turn or a reset on any axis would be
    // noticed.
    label.transform().setEulerAngles({5, 6, 7});
    label.addComponent<Lookplayer>();
    driver.advanceFrames(2);
    Vector3 e = label.transform().eulerAngles();
    EXPECT_NEAR(e.x, 5, 0.01);
    EXPECT_NEAR(e.y, 6, 0.01);
    EXPECT_NEAR(e.z, 7, 0.01);
}
