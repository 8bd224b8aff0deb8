// The two other look controllers some scenes carry: the drag-from-anchor look
// with its zoom toggle and zoom slider (touch and mouse), and the
// hold-to-look controller whose speed follows the weapon camera's zoom.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "player/CameraController.h"
#include "player/Camrotate.h"
#include "player/ZoomScript.h"
#include "state/GameVar.h"
#include "support/GameFixture.h"

using engine::Vector2;
using engine::Vector3;

namespace looktest {
namespace {

// Runs both controllers on scripted input: a test changes the input, steps frames, then reads the
// controller's public fields. The screen is fixed at 1280 × 720 because the expected angles are
// worked out from pixels over those two sizes.
struct AltLookFixture : testsupport::GameFixture {
    engine::ScriptedInput& input = world.service<engine::InputSystem>().script();

    AltLookFixture() { engine::Screen::setResolution(1280, 720); }
    void frames(int n = 1) { driver.advanceFrames(n); }

    // The object stays inactive until the limits and `tune`'s values are set, so the controller's
    // first frame already sees them. `tune` comes after the default limits and can override them.
    CameraController& makeController(const std::function<void(CameraController&)>& tune = {}) {
        engine::GameObject& o = world.createObject("SliderLookCamera");
        o.setActive(false);
        o.addComponent<engine::Camera>();
        auto* c = o.addComponent<CameraController>();
        c->_minXAngle = -90;
        c->_maxXAngle = 90;
        c->_minYAngle = -30;
        c->_maxYAngle = 20;
        if (tune) tune(*c);
        o.setActive(true);
        frames();
        return *c;
    }
};

TEST_F(AltLookFixture, TouchDragTurnsFromWhereTheFingerWentDown) {
    GameVar::GameControlles = 3;
    CameraController& look = makeController([](CameraController& c) {
        c.rotationX = 10;
        c.rotationY = 5;
    });
    input.touchBegin(4, {400, 300});
    frames();
    // The press frame only records the finger and the angles it started from. Later frames add the
    // finger's offset to xTemp and yTemp, so the press itself turns nothing.
    EXPECT_FLOAT_EQ(look.fingerId, 4);
    EXPECT_FLOAT_EQ(look.xTemp, 10);
    EXPECT_FLOAT_EQ(look.yTemp, 5);

    // 180 degrees per screen width and 90 per height at 40 degrees of view; 60 here.
    input.touchMove(4, {528, 372});
    frames();
    // 128 px is 18 degrees, × 1.5 = 27, so yaw is 37. 72 px up is 9 × 1.5 = 13.5, so pitch is
    // 18.5, still under its cap of 23.
    EXPECT_FLOAT_EQ(look.rotationX, 10 + 128 * 180.0f / 1280 * 1.5f);
    EXPECT_FLOAT_EQ(look.rotationY, 5 + 72 * 90.0f / 720 * 1.5f);
    input.touchMove(4, {464, 300});
    frames();
    // 64 px from the anchor gives 10 + 13.5 = 23.5. Adding that offset to the previous yaw of 37
    // would give 50.5.
    EXPECT_FLOAT_EQ(look.rotationX, 10 + 64 * 180.0f / 1280 * 1.5f) << "measured from the anchor, not added up";
    EXPECT_FLOAT_EQ(look.rotationY, 5);

    // 400 px up asks for 5 + 75 = 80 degrees, and the later move 300 px below the anchor for 5 -
    // 56.25, so both overshoot their limits.
    input.touchMove(4, {464, 700});
    frames();
    EXPECT_FLOAT_EQ(look.rotationY, 20 + 3) << "pitch capped at _maxYAngle + fov / 20";
    input.touchMove(4, {464, 0});
    frames();
    EXPECT_FLOAT_EQ(look.rotationY, -30 + 1.5f) << "and floored at _minYAngle + fov / 40";
    input.touchEnd(4);
    frames();

    // The earlier finger is lifted first, so this press and drag happen wholly within the pause.
    // At normal speed 500 px would turn over 100 degrees.
    engine::Time::setTimeScale(0);
    const float yaw = look.rotationX;
    input.touchBegin(4, {400, 300});
    frames();
    input.touchMove(4, {900, 300});
    frames();
    EXPECT_FLOAT_EQ(look.rotationX, yaw) << "paused";
}

TEST_F(AltLookFixture, MouseDragTurnsAtHalfTheTouchRateWithinBothLimits) {
    GameVar::GameControlles = 1;
    CameraController& look = makeController();
    input.moveMouse({640, 360});
    input.press(engine::KeyCode::Mouse0);
    frames();
    EXPECT_EQ(look.firstPoint, Vector2(640, 360));
    input.moveMouse({768, 396});
    frames();
    // The factor 0.75 is half the 1.5 that touch has at 60 degrees of view: 18 × 0.75 = 13.5 yaw
    // and 4.5 × 0.75 = 3.375 pitch.
    EXPECT_FLOAT_EQ(look.rotationX, 128 * 180.0f / 1280 * 0.75f);
    EXPECT_FLOAT_EQ(look.rotationY, 36 * 90.0f / 720 * 0.75f);
    input.moveMouse({1280, 720});
    frames();
    EXPECT_FLOAT_EQ(look.rotationX, 67.5f) << "640 px is 67.5 degrees, inside the limit of 90.75";
    // From mid-screen the mouse can't drag far enough to meet the yaw limit, so the stored start
    // angle is raised instead. With the button still held, the next frame works out 80 + 67.5 =
    // 147.5 and cuts it to 90.75.
    look.xTemp = 80;
    frames();
    EXPECT_FLOAT_EQ(look.rotationX, 90 + 0.75f) << "yaw limited to _maxXAngle + fov / 80";
    // The mouse's pitch cap adds fov / 80, not the fov / 20 of the touch drag: 20.75 here against
    // 23 there.
    EXPECT_FLOAT_EQ(look.rotationY, 20 + 0.75f);
    input.release(engine::KeyCode::Mouse0);
    frames();
    input.moveMouse({0, 0});
    frames();
    EXPECT_FLOAT_EQ(look.rotationY, 20.75f) << "a moving mouse without the button turns nothing";
}

TEST_F(AltLookFixture, ZoomToggleAndSliderSetTheTarget) {
    GameVar::GameControlles = 3;
    engine::GameObject& sliderObject = world.createObject("ZoomSlider");
    sliderObject.setActive(false);
    auto* zoom = sliderObject.addComponent<ZoomScript>();
    engine::GameObject& knob = world.createObject("Knob");
    // The knob's y is a fraction of the screen height, on the same scale as Height_Min and
    // Height_Max.
    knob.transform().setPosition({0.9f, 0.56f, 10});
    zoom->SliderObj = &knob;
    zoom->Height_Min = 0.2f;
    zoom->Height_Max = 0.8f;
    zoom->Touch_Enable = true;
    sliderObject.setActive(true);
    CameraController& look = makeController([](CameraController& c) { c._targetZoomVal = 40; });
    EXPECT_EQ(ZoomScript::myScript.get(), zoom);
    EXPECT_FLOAT_EQ(zoom->Height_Total, 0.6f);

    input.tap(engine::KeyCode::Z);
    frames();
    EXPECT_TRUE(look.zoomMode);
    EXPECT_FLOAT_EQ(CameraController::_targetFieldOfView, 40) << "no steps taken off the bottom yet";

    // The finger on the slider at 60 % of the screen height: the zoom is read
    // from where the knob was, then the knob follows the finger.
    input.touchBegin(0, {1150, 432});
    frames();
    // ZoomValue drops the fraction, so 9.6 counts as 9 steps, each taking one degree off
    // _targetZoomVal: 40 - 9 = 31.
    EXPECT_EQ(zoom->ZoomValue, 9);  // (0.56 - 0.2) / 0.6 × 0.8 × 20 = 9.6
    EXPECT_FLOAT_EQ(CameraController::_targetFieldOfView, 31);
    EXPECT_NEAR(knob.transform().position().y, 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ(knob.transform().position().x, 0.9f);
    // The finger hasn't moved, but the knob now stands at 432 / 720 = 0.6, so the reading catches
    // up one frame late.
    frames();
    EXPECT_EQ(zoom->ZoomValue, 10);  // (0.6 - 0.2) / 0.6 × 16 = 10.67
    EXPECT_FLOAT_EQ(CameraController::_targetFieldOfView, 30);

    // 700 / 720 is about 0.97, beyond Height_Max of 0.8. The knob stays where it was and is not
    // pulled to the end of its travel.
    input.touchMove(0, {1150, 700});  // above the travel
    frames();
    EXPECT_EQ(zoom->ZoomValue, 10);
    EXPECT_NEAR(knob.transform().position().y, 0.6f, 1e-5f);
    input.touchEnd(0);
    frames();
    EXPECT_FALSE(zoom->Touch_Enable);

    input.tap(engine::KeyCode::Z);
    frames();
    EXPECT_FALSE(look.zoomMode);
    EXPECT_FLOAT_EQ(CameraController::_targetFieldOfView, 40);
    input.tap(engine::KeyCode::Z);
    // Leaving zoom mode didn't clear ZoomValue, so the target returns to 40 - 10 = 30.
    frames(2);
    EXPECT_FLOAT_EQ(CameraController::_targetFieldOfView, 30) << "zooming in again keeps the slider's steps";
}

TEST_F(AltLookFixture, ASliderWithoutTravelLeavesTheZoomAlone) {
    engine::GameObject& o = world.createObject("ZoomSlider");
    o.setActive(false);
    auto* zoom = o.addComponent<ZoomScript>();
    engine::GameObject& knob = world.createObject("Knob");
    knob.transform().setPosition({0.9f, 0.5f, 10});
    zoom->SliderObj = &knob;
    // With equal ends the travel is 0, and the knob fraction would be 0 / 0. The slider has to
    // skip the reading, leaving no steps and the target at 60.
    zoom->Height_Min = 0.5f;
    zoom->Height_Max = 0.5f;
    zoom->Touch_Enable = true;
    o.setActive(true);
    makeController();
    input.touchBegin(0, {1150, 360});
    frames();
    EXPECT_EQ(zoom->ZoomValue, 0);
    EXPECT_FLOAT_EQ(CameraController::_targetFieldOfView, 60);
}

TEST_F(AltLookFixture, HoldToLookTurnsByTheWeaponZoomAndEndsASecondAfterLifting) {
    engine::GameObject& weaponObject = world.createObject("WeaponCamera");
    auto* weapon = weaponObject.addComponent<engine::Camera>();
    weapon->fieldOfView = 40;
    engine::GameObject& o = world.createObject("HoldLookCamera");
    o.setActive(false);
    o.addComponent<engine::Camera>()->setAspect(1.8f);
    o.transform().setLocalEulerAngles({-10, 30, 0});  // tilted up 10 degrees
    auto* rotate = o.addComponent<Camrotate>();
    rotate->Camweapon = &weaponObject;
    o.setActive(true);
    frames();
    EXPECT_FLOAT_EQ(rotate->rotationSpeed, 8);
    EXPECT_FLOAT_EQ(rotate->defaultAspectRatio, 1.5f);
    // The multiplier is the camera's aspect over the default one: 1.8 / 1.5 = 1.2.
    EXPECT_FLOAT_EQ(rotate->Multiplier, 1.2f);
    EXPECT_NEAR(rotate->rotationX, 30, 1e-3f);
    // rotationY counts upward while the Euler x angle counts downward, so a tilt of -10 must start
    // as +10.
    EXPECT_NEAR(rotate->rotationY, 10, 1e-3f) << "starts where it looks, not 350 degrees round";

    input.touchBegin(2, {600, 300});
    frames();
    EXPECT_TRUE(rotate->Ishold);
    EXPECT_EQ(rotate->Touchid, 2);
    EXPECT_NEAR(rotate->rotationY, 10, 1e-3f);
    input.touchMove(2, {700, 350});
    frames();
    // Each pixel turns 1.2 × 40 / 200 = 0.24 degrees: 100 px add 24 to the yaw and 50 px add 12 to
    // the pitch. A narrower weapon view turns less.
    EXPECT_NEAR(rotate->rotationX, 30 + 100 * 1.2f * 40 / 200, 1e-3f);
    EXPECT_NEAR(rotate->rotationY, 10 + 50 * 1.2f * 40 / 200, 1e-3f);
    input.touchMove(2, {700, 700});
    // Another 350 px up would add 84 degrees to the pitch of 22, well past the limit.
    frames();
    EXPECT_FLOAT_EQ(rotate->rotationY, 50) << "pitch held within 50 degrees";

    input.touchEnd(2);
    frames();
    // The hold outlasts the lift: still on after about 0.9 seconds, off after about 1.1.
    driver.advanceSeconds(0.9);
    EXPECT_TRUE(rotate->Ishold);
    driver.advanceSeconds(0.2);
    EXPECT_FALSE(rotate->Ishold);

    // The view eases toward the angles and arrives there.
    driver.advanceSeconds(3);
    // The pitch is negated again here, the reverse of how the start angles were read.
    const engine::Quaternion goal = engine::math::euler(-rotate->rotationY, rotate->rotationX, 0);
    EXPECT_LT(engine::math::angle(o.transform().localRotation(), goal), 0.01f);
}

}  // namespace
}  // namespace looktest
