// The look controller of the mission scenes as the player feels it: how far a
// drag turns the view (screen, zoom, fingers, sensitivity), what never turns
// it (the joystick, the zoom slider, a pause, the kill camera), the pitch
// limits that move with the zoom, the smoothing, the zoom easing, the
// challenge start angles and the tutorial hooks; and the two small camera
// companions, the sensitivity slider and the near-layer cull distance.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "menus/LevelselectionPage.h"
#include "mission/Controlstutorial.h"
#include "mission/Tutorial.h"
#include "mission/UIcontrol.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "player/CameraControllesAssaults.h"
#include "player/CameraRenderingScript.h"
#include "player/Checkslidervalue.h"
#include "state/Upgradepage.h"
#include "support/GameFixture.h"

using engine::Vector2;

namespace looktest {
namespace {

// A one-finger drag of a tenth of a 1280-pixel screen at sensitivity step 0
// and a 60-degree view: 0.1 × (60 / 40) × (1 / 1.15) × 200.
constexpr float kBaseTurn = 0.1f * 1.5f * (1 / 1.15f) * 200;

// On the HUD canvas (1280 × 720, origin bottom left): the joystick pad covers
// x 100..300, y 100..300; the zoom slider x 1090..1190, y 160..560.
const Vector2 kOnJoystick{200, 200};
// Inside the slider's rectangle but clear of the joystick pad, so a drag from here tests the
// slider alone.
const Vector2 kOnZoomslider{1140, 400};
const Vector2 kOpenScreen{640, 400};

// The pointers refer to objects in the fixture's world and to the latest ones built. dragYaw reads
// `look`, so makeLook must run first, and a second makeLook moves the fixture on to the new
// controller. A test that builds several switches the old one off, since it would otherwise share
// the input and the static fields.
struct LookFixture : testsupport::GameFixture {
    engine::ScriptedInput& input = world.service<engine::InputSystem>().script();
    engine::GameObject* hud = nullptr;
    UIcontrol* mission = nullptr;
    CameraControllesAssaults* look = nullptr;
    engine::Camera* camera = nullptr;

    LookFixture() {
        engine::Screen::setResolution(1280, 720);
        engine::Canvas::setScreenSize({1280, 720});
    }
    // The canvas size is static and outlives the fixture, so it is put back for whichever test
    // runs next.
    ~LookFixture() override { engine::Canvas::setScreenSize({1280, 720}); }

    void frames(int n = 1) { driver.advanceFrames(n); }

    // The offset runs from the middle of the parent to the middle of the image. On the 1280 × 720
    // canvas an offset of (-440, -160) puts the centre at (200, 200), and a size of 200 × 200 then
    // covers 100..300 both ways.
    engine::GameObject& image(const std::string& name, engine::GameObject& parent, Vector2 offset, Vector2 size) {
        engine::GameObject& o = world.createObject(name, &parent);
        engine::RectTransform& rt = engine::RectTransform::of(o);
        rt.sizeDelta = size;
        rt.setAnchoredPosition(offset);
        o.addComponent<engine::Image>();
        return o;
    }

    // The HUD with a joystick and a zoom slider; with `missionCaster` the
    // mission controller hands its ray caster to the look controller (the
    // controller itself sits on an inactive object so that only its fields
    // take part).
    void buildHud(bool missionCaster = true) {
        hud = &world.createObject("Canvas");
        hud->addComponent<engine::Canvas>();
        auto* caster = hud->addComponent<engine::GraphicRaycaster>();
        image("LeftJoystickPad", *hud, {-440, -160}, {200, 200});
        image("Zoomslider", *hud, {500, 0}, {100, 400});
        // The canvas and its ray caster exist either way; only the route to them through the
        // mission controller is left out.
        if (!missionCaster) return;
        engine::GameObject& holder = world.createObject("MissionController");
        holder.setActive(false);
        mission = holder.addComponent<UIcontrol>();
        mission->_Graphicraycasterref = caster;
        UIcontrol::Obj = mission;
    }

    // The look camera, created and run once; `tune` sets its scene values first.
    CameraControllesAssaults& makeLook(const std::function<void(CameraControllesAssaults&)>& tune = {}) {
        engine::GameObject& o = world.createObject("LookCamera");
        // Inactive until the limits and `tune`'s values are in, because the first run already uses
        // them, for example to choose the start angles. `tune` runs last and can replace the wide
        // default pitch limits of ±60.
        o.setActive(false);
        camera = o.addComponent<engine::Camera>();
        look = o.addComponent<CameraControllesAssaults>();
        look->_minYAngle = -60;
        look->_maxYAngle = 60;
        if (tune) tune(*look);
        o.setActive(true);
        frames();
        return *look;
    }

    // Fingers down in `holds` (held still), then finger 0 dragged by `delta`
    // in one frame, then everything lifted. Returns the yaw it turned.
    float dragYaw(Vector2 from, Vector2 delta, const std::vector<Vector2>& holds = {}, bool secondDragger = false) {
        // Held fingers are numbered from 1, the dragging finger is 0 and the second dragger is 9,
        // so ids stay distinct for up to eight held fingers.
        int finger = 1;
        for (Vector2 h : holds) input.touchBegin(finger++, h);
        input.touchBegin(0, from);
        if (secondDragger) input.touchBegin(9, from + Vector2{0, -50});
        // The press gets a frame of its own, so the move that follows is a drag of a finger
        // already down. The yaw is read after that frame, which leaves anything the press did out
        // of the result.
        frames();
        const float before = look->rotationX;
        input.touchMove(0, from + delta);
        if (secondDragger) input.touchMove(9, from + Vector2{0, -50} + delta);
        frames();
        const float turned = look->rotationX - before;
        input.touchEnd(0);
        if (secondDragger) input.touchEnd(9);
        for (int f = 1; f < finger; ++f) input.touchEnd(f);
        // Frames with no finger down separate this drag from the next one, as tests call this
        // repeatedly on the same controller.
        frames(2);
        return turned;
    }
};

// One row of the gain table. savedStep goes straight into the static field without passing through
// the saved preferences, and `expected` is the yaw in degrees.
struct GainCase {
    const char* what;
    float fieldOfView;
    int screenWidth, screenHeight;
    int savedStep;
    float dragPixels;
    std::vector<Vector2> holds;
    bool secondDragger;
    float expected;
};

TEST_F(LookFixture, DragTurnsByScreenZoomFingersAndSensitivity) {
    // The gain is drag / larger screen side × fov / 40 / 1.15 × sensitivity. The sensitivity is
    // 200 at step 0 and 1050 at step 10, so the top step turns 26.087 × 5.25, about 137 degrees.
    // With two fingers down each dragging finger counts double, so two dragging together turn 2 ×
    // 2 = 4 times as far.
    const std::vector<GainCase> cases = {
        {"one finger at 60 degrees", 60, 1280, 720, 0, 128, {}, false, kBaseTurn},
        {"aiming at 20 degrees turns a third as far", 20, 1280, 720, 0, 128, {}, false, kBaseTurn / 3},
        {"the larger side counts on a portrait screen", 60, 720, 1280, 0, 128, {}, false, kBaseTurn},
        {"a larger screen needs a longer drag", 60, 2560, 1440, 0, 128, {}, false, kBaseTurn / 2},
        {"highest sensitivity step", 60, 1280, 720, 10, 128, {}, false, kBaseTurn * 1050 / 200},
        {"a saved step above 10 reads as 10", 60, 1280, 720, 14, 128, {}, false, kBaseTurn * 1050 / 200},
        {"a saved step below 0 reads as 0", 60, 1280, 720, -3, 128, {}, false, kBaseTurn},
        {"a finger on the joystick doubles the gain of the dragging one", 60, 1280, 720, 0, 128, {kOnJoystick}, false,
         2 * kBaseTurn},
        {"a finger resting on open screen also doubles it", 60, 1280, 720, 0, 128, {{900, 600}}, false, 2 * kBaseTurn},
        {"two fingers dragging together each turn at the two-finger gain", 60, 1280, 720, 0, 128, {}, true,
         4 * kBaseTurn},
    };
    buildHud();
    makeLook();
    for (const GainCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the screen size changes. The canvas stays at 1280 × 720, so the joystick and slider
        // areas keep their places in every case.
        engine::Screen::setResolution(c.screenWidth, c.screenHeight);
        Checkslidervalue::Sensitivityvalue = c.savedStep;
        // The gain follows the target field of view, not the camera's current one. The camera
        // eases only 20 degrees a second, yet the 20-degree case expects a third of the turn
        // straight away.
        CameraControllesAssaults::_targetFieldOfView = c.fieldOfView;
        EXPECT_NEAR(dragYaw(kOpenScreen, {c.dragPixels, 0}, c.holds, c.secondDragger), c.expected, 1e-3f);
    }
    // Checks the constant against a number worked out separately: 0.1 × 1.5 / 1.15 × 200 = 30 /
    // 1.15. The table alone would not notice a wrong constant matched by the same error in the
    // controller.
    EXPECT_NEAR(kBaseTurn, 26.087f, 1e-3f);
}

TEST_F(LookFixture, JoystickZoomSliderPauseAndKillCameraNeverTurnTheView) {
    buildHud();
    makeLook();
    // The blocked drags also move vertically, so the pitch is compared as well as the yaw.
    const float pitch = look->rotationY;
    EXPECT_FLOAT_EQ(dragYaw(kOnJoystick, {128, 80}), 0) << "a drag that starts on the joystick";
    EXPECT_FLOAT_EQ(dragYaw(kOnZoomslider, {-30, 128}), 0) << "a drag on the zoom slider";
    EXPECT_FLOAT_EQ(look->rotationY, pitch);

    // Off the joystick's image the finger is still the joystick's until it lifts.
    input.touchBegin(0, kOnJoystick);
    frames();
    // Steps of 150 px carry the finger from x 200 to 800. The pad ends at 300, so it is off the
    // image from the first step on. A controller that tested only the current position would start
    // turning here.
    for (int i = 1; i <= 4; ++i) {
        input.touchMove(0, kOnJoystick + Vector2{150.0f * float(i), 0});
        frames();
    }
    EXPECT_FLOAT_EQ(look->rotationX, 0);
    input.touchEnd(0);
    frames();
    // -1 stands for no finger being ignored. If the index stayed set, the next finger 0 would be
    // taken for the joystick's, and the drag below would turn nothing.
    EXPECT_EQ(look->Ignorevalue, -1) << "the lifted joystick finger frees the index";
    EXPECT_NEAR(dragYaw(kOpenScreen, {128, 0}), kBaseTurn, 1e-3f) << "the next finger turns again";

    engine::Time::setTimeScale(0);
    const engine::Quaternion frozen = look->transform().localRotation();
    const float fov = camera->fieldOfView;
    // A new target gives the zoom something to ease toward, so an unchanged field of view shows
    // that the pause stopped it.
    CameraControllesAssaults::_targetFieldOfView = 20;
    EXPECT_FLOAT_EQ(dragYaw(kOpenScreen, {128, 0}), 0) << "paused";
    EXPECT_EQ(look->transform().localRotation(), frozen);
    EXPECT_FLOAT_EQ(camera->fieldOfView, fov) << "no zoom easing while paused";
    // Time runs again and the target is back at 60 before the flag is set, so only Ignorenow can
    // explain the missing turn.
    engine::Time::setTimeScale(1);

    CameraControllesAssaults::_targetFieldOfView = 60;
    CameraControllesAssaults::Ignorenow = true;
    EXPECT_FLOAT_EQ(dragYaw(kOpenScreen, {128, 0}), 0) << "after the final bullet started";
}

TEST_F(LookFixture, WithoutTheMissionCasterEveryCanvasStillShieldsTheJoystick) {
    buildHud(/*missionCaster=*/false);
    makeLook();
    // The joystick must be recognised without the mission controller's ray caster. The drag on
    // open screen then shows that the fallback does not block the whole screen.
    EXPECT_FLOAT_EQ(dragYaw(kOnJoystick, {128, 0}), 0);
    EXPECT_NEAR(dragYaw(kOpenScreen, {128, 0}), kBaseTurn, 1e-3f);
}

TEST_F(LookFixture, PitchLimitsMoveWithTheZoomAndYawIsFree) {
    struct Case {
        float fov;
        float low, high;
    };
    // _minYAngle -30, _maxYAngle 20: [min + fov / 40, max + fov / 20].
    for (const Case c : {Case{60, -28.5f, 23}, Case{20, -29.5f, 21}, Case{15, -29.625f, 20.75f}}) {
        SCOPED_TRACE(c.fov);
        makeLook([](CameraControllesAssaults& l) {
            l._minYAngle = -30;
            l._maxYAngle = 20;
        });
        CameraControllesAssaults::_targetFieldOfView = c.fov;
        dragYaw(kOpenScreen, {0, 600});
        EXPECT_FLOAT_EQ(look->rotationY, c.high) << "looking up";
        dragYaw(kOpenScreen, {0, -600});
        // One drag may not cover the whole range. At 15 degrees of view and the yaw's gain, 600 px
        // turn about 30.6 degrees, while the way from 20.75 down to -29.625 is about 50.4.
        dragYaw(kOpenScreen, {0, -600});
        EXPECT_FLOAT_EQ(look->rotationY, c.low) << "looking down";
        // Each round builds its own controller. The old one is switched off so that it no longer
        // answers the next round's drags.
        look->gameObject().setActive(false);
    }

    makeLook();
    float yaw = 0;
    // Each drag turns about 122 degrees, so twenty pass 2400. The yaw has to keep growing without
    // a limit or a wrap at 360.
    for (int i = 0; i < 20; ++i) yaw += dragYaw(kOpenScreen, {600, 0});
    EXPECT_GT(look->rotationX, 360.0f);
    EXPECT_NEAR(look->rotationX, yaw, 1e-2f);
}

TEST_F(LookFixture, TheViewFollowsThroughTheSmoothingWithAFaintSway) {
    makeLook();
    // The sway comes from the game time and is at most 0.01 either way. No frame runs between
    // makeLook and this check, so the time is still the one the controller used.
    EXPECT_FLOAT_EQ(look->extraXVal, float(std::sin(engine::Time::time()) / 100));
    EXPECT_FLOAT_EQ(look->extraYVal, float(std::cos(engine::Time::time()) / 100));

    const float smoothedBefore = look->FinalRotWithLerp.x;
    const float turned = dragYaw(kOpenScreen, {128, 0});
    ASSERT_NEAR(turned, kBaseTurn, 1e-3f);
    // Dragged in one frame: the smoothed yaw moved only 2 × frame time of the way.
    const float target = look->rotationX;
    // rotationX jumps at once, but FinalRotWithLerp has had only the drag frame and the two frames
    // after lifting in which to follow.
    EXPECT_LT(look->FinalRotWithLerp.x - smoothedBefore, target * 0.2f);

    float previous = look->FinalRotWithLerp.x;
    frames();
    const float k = float(2 * driver.frameTime());
    // Each frame closes the fraction k of the remaining gap, so the steps shrink as the view nears
    // its target.
    EXPECT_NEAR(look->FinalRotWithLerp.x, previous + (target - previous) * k, 1e-4f);
    const engine::Vector3 e = look->transform().localEulerAngles();
    // The yaw shown is the smoothed yaw plus extraYVal; the sway is added on top and does not feed
    // back into the smoothed value.
    EXPECT_NEAR(e.y, look->FinalRotWithLerp.x + look->extraYVal, 1e-3f);

    // At a rate of 2 a second, six seconds shrink the gap to about e^-12 of its size, far below
    // the tolerance.
    driver.advanceSeconds(6);
    EXPECT_NEAR(look->FinalRotWithLerp.x, target, 0.01f);
    EXPECT_NEAR(look->transform().localEulerAngles().y, target + look->extraYVal, 0.02f);
}

TEST_F(LookFixture, FieldOfViewEasesTowardTheTargetAndSettlesOnIt) {
    makeLook();
    ASSERT_FLOAT_EQ(camera->fieldOfView, 60);
    EXPECT_FLOAT_EQ(CameraControllesAssaults::speed, 20);
    // The first target lies below the start of 60 and the second above the 30 then reached, so the
    // easing is tested both ways.
    for (float target : {30.0f, 45.5f}) {
        SCOPED_TRACE(target);
        CameraControllesAssaults::_targetFieldOfView = target;
        const float start = camera->fieldOfView;
        frames();
        // The step has a constant size of speed × frame time, unlike the view angles, which close
        // a share of the gap.
        EXPECT_NEAR(std::abs(camera->fieldOfView - start), 20 * driver.frameTime(), 1e-4f);
        float last = camera->fieldOfView;
        for (int i = 0; i < 200; ++i) {
            frames();
            // Never past the target, and always toward it.
            EXPECT_LE(std::abs(camera->fieldOfView - target), std::abs(last - target) + 1e-5f);
            last = camera->fieldOfView;
        }
        // The last step has to stop on the target. A fixed step that overshot would keep swinging
        // around it.
        EXPECT_FLOAT_EQ(camera->fieldOfView, target);
    }
}

// The lists are read at level - 1, so level 2 takes 120 and -5 and level 3 takes the last pair.
// Outside the lists, or outside challenge mode, the angles set in the scene remain. For INT_MIN
// the subtraction itself would overflow, so the level must be checked before the index is formed.
TEST_F(LookFixture, ChallengeLevelsStartAtTheirOwnAngles) {
    struct Case {
        const char* what;
        bool challenge;
        int level;
        float yaw, pitch;
    };
    const std::vector<Case> cases = {
        {"challenge level 2", true, 2, 120, -5},
        {"challenge level 3, the last listed", true, 3, 200, 8},
        {"a level past the list keeps the scene's", true, 4, 15, 2},
        {"level 0 keeps the scene's", true, 0, 15, 2},
        {"the lowest int keeps the scene's", true, INT_MIN, 15, 2},
        {"career mode keeps the scene's", false, 2, 15, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Mode and level are static and are read when the controller first runs, so both must be
        // set before makeLook.
        UIcontrol::isChallengeMode = c.challenge;
        LevelselectionPage::CurrentLevel = c.level;
        engine::LogCapture log;
        makeLook([](CameraControllesAssaults& l) {
            l.rotationX = 15;
            l.rotationY = 2;
            l.Cam_X_RotationVal = {90, 120, 200};
            l.Cam_Y_RotationVal = {0, -5, 8};
        });
        EXPECT_FLOAT_EQ(look->rotationX, c.yaw);
        EXPECT_FLOAT_EQ(look->rotationY, c.pitch);
        // Only a challenge level below 1 is logged, which here means 0 and INT_MIN. Level 4 falls
        // back without this warning.
        EXPECT_EQ(log.contains(engine::LogLevel::Warning, "below 1"), c.challenge && c.level < 1);
        look->gameObject().setActive(false);
    }
}

TEST_F(LookFixture, StartSetsTheStaticsAndRegistersTheController) {
    // Values other than the expected ones go in first, so the checks below can pass only if
    // starting the controller overwrites them.
    CameraControllesAssaults::_targetFieldOfView = 12;
    CameraControllesAssaults::speed = 3;
    CameraControllesAssaults::Ignorenow = true;
    makeLook([](CameraControllesAssaults& l) {
        l.rotationX = 30;
        l.rotationY = 10;
    });
    EXPECT_EQ(CameraControllesAssaults::myScript.get(), look);
    EXPECT_FALSE(CameraControllesAssaults::Ignorenow);
    EXPECT_FLOAT_EQ(CameraControllesAssaults::_targetFieldOfView, 60);
    EXPECT_FLOAT_EQ(CameraControllesAssaults::speed, 20);
    EXPECT_EQ(look->_targetCamera.get(), camera);
}

TEST_F(LookFixture, AFastFirstDragAdvancesTheTutorialsOnce) {
    buildHud();
    const int level = LevelselectionPage::CurrentLevel;
    // The level is 1 only while the two tutorial components are added, and it is put back before
    // the look controller is built.
    LevelselectionPage::CurrentLevel = 1;
    engine::GameObject& tutorials = world.createObject("Tutorials");
    auto* older = tutorials.addComponent<Tutorial>();
    auto* controls = tutorials.addComponent<Controlstutorial>();
    LevelselectionPage::CurrentLevel = level;
    // Each step shows a hint by its index, so the lists are filled well past the step this test
    // reaches.
    for (int i = 0; i < 9; ++i) {
        older->Alltutorialtexts.emplace_back(&world.createObject("OlderHint"));
        controls->Alltexts.emplace_back(&world.createObject("ControlsHint"));
    }
    // Off every canvas: only the tutorial shows and hides it here.
    engine::GameObject& stick = world.createObject("Pad");
    engine::RectTransform::of(stick);
    controls->Joystick = stick.addComponent<engine::Image>();
    // The look controller reaches both tutorials through these fields of the mission controller,
    // so buildHud must have run with its default argument.
    mission->Tutorialref = older;
    mission->Controlstutorialref = controls;
    makeLook();
    // The controls tutorial holds the view until its first hint is up.
    driver.advanceSeconds(1.1);

    // This drag is about 8.5 px long in one frame, too slow to count as a look; the 20 px drag
    // further down is fast enough. The joystick drag is 40 px long and fails only because of where
    // it starts.
    dragYaw(kOpenScreen, {6, 6});
    dragYaw(kOnJoystick, {40, 0});
    EXPECT_EQ(older->count, 0) << "a slow drag and a joystick drag teach no look";
    EXPECT_EQ(controls->Count, 0);

    dragYaw(kOpenScreen, {20, 0});
    EXPECT_EQ(older->count, 1);
    EXPECT_TRUE(older->Alltutorialtexts[1]->activeSelf());
    EXPECT_EQ(controls->Count, 1);
    EXPECT_TRUE(stick.activeSelf()) << "the joystick step shows the joystick";

    // Twice as long as the drag that counted, so speed can't be the reason nothing advances; both
    // counts have already left 0.
    dragYaw(kOpenScreen, {40, 0});
    EXPECT_EQ(older->count, 1) << "only at step 0";
    EXPECT_EQ(controls->Count, 1);
}

// ---- the sensitivity slider ----------------------------------------------------

struct SliderFixture : LookFixture {
    engine::Slider* slider = nullptr;
    Checkslidervalue* binding = nullptr;

    // Builds the slider and its binding as a scene would, with the reference and the change event
    // in place before the first run. The event finds its handler by name, so the string must match
    // the method CheckSlidervaluefunc.
    void makeSlider(bool wholeNumbers = true, bool withSlider = true) {
        engine::GameObject& o = world.createObject("SensitivitySlider");
        o.setActive(false);
        engine::RectTransform::of(o);
        binding = o.addComponent<Checkslidervalue>();
        if (withSlider) {
            slider = o.addComponent<engine::Slider>();
            slider->setMaxValue(10);
            slider->setWholeNumbers(wholeNumbers);
            slider->onValueChanged.addPersistent(binding, "CheckSlidervaluefunc");
            binding->_Slidervalue = slider;
        }
        o.setActive(true);
        frames();
    }
};

TEST_F(SliderFixture, ShowsTheSavedStepWithoutRewritingIt) {
    struct Case {
        int saved, step;
    };
    for (const Case c : {Case{13, 10}, Case{-4, 0}, Case{6, 6}}) {
        SCOPED_TRACE(c.saved);
        engine::Prefs::setInt(Upgradepage::Sensitivityvalue, c.saved);
        makeSlider();
        EXPECT_FLOAT_EQ(slider->value(), float(c.step)) << "the slider can only show the steps it has";
        // Showing 13 on a slider that ends at 10 changes its value. If that change reached the
        // handler as a move by the player, the 13 would be overwritten with 10.
        EXPECT_EQ(engine::Prefs::getInt(Upgradepage::Sensitivityvalue), c.saved) << "showing it saves nothing";
        EXPECT_EQ(Checkslidervalue::Sensitivityvalue, c.step) << "the step in force is one the look-speed table has";
        slider->gameObject().setActive(false);
    }
}

TEST_F(SliderFixture, MovingTheSliderSavesTheStepRoundedUp) {
    struct Case {
        bool whole;
        float moved;
        int saved;
    };
    // 6.2 is saved as 7 and 9.01 as 10, while whole values stay as they are. No case moves to the
    // starting step of 3, so each setValue is a real change.
    for (const Case c : {Case{true, 7, 7}, Case{true, 0, 0}, Case{false, 6.2f, 7}, Case{false, 9.01f, 10}}) {
        SCOPED_TRACE(c.moved);
        engine::Prefs::setInt(Upgradepage::Sensitivityvalue, 3);
        makeSlider(c.whole);
        EXPECT_EQ(Checkslidervalue::Sensitivityvalue, 3);
        EXPECT_FLOAT_EQ(slider->value(), 3);
        slider->setValue(c.moved);
        EXPECT_EQ(engine::Prefs::getInt(Upgradepage::Sensitivityvalue), c.saved);
        EXPECT_EQ(Checkslidervalue::Sensitivityvalue, c.saved);
        slider->gameObject().setActive(false);
    }
}

TEST_F(SliderFixture, TheSavedStepReachesTheLookGain) {
    engine::Prefs::setInt(Upgradepage::Sensitivityvalue, 4);
    makeSlider();
    // The move to 9 comes after 4 was loaded, so the gain of 1000 can only come from the slider.
    // The same drag then turns 26.087 × 5, about 130 degrees.
    slider->setValue(9);
    makeLook();
    EXPECT_FLOAT_EQ(look->sensitivityGain(), 1000);
    EXPECT_NEAR(dragYaw(kOpenScreen, {128, 0}), kBaseTurn * 1000 / 200, 1e-3f);
}

TEST_F(SliderFixture, WithoutASliderNothingIsSaved) {
    engine::Prefs::setInt(Upgradepage::Sensitivityvalue, 5);
    makeSlider(true, /*withSlider=*/false);
    EXPECT_EQ(Checkslidervalue::Sensitivityvalue, 5);
    // The saved step is still loaded without a slider. The handler, called directly here, has no
    // value to read and must leave both the preference and the static field alone.
    binding->CheckSlidervaluefunc();
    EXPECT_EQ(engine::Prefs::getInt(Upgradepage::Sensitivityvalue), 5);
    EXPECT_EQ(Checkslidervalue::Sensitivityvalue, 5);
}

// ---- near-layer culling ------------------------------------------------------------

TEST_F(LookFixture, LayerNineIsDrawnOnlyWithinSeventyUnits) {
    engine::GameObject& o = world.createObject("Main Camera");
    o.setTag("MainCamera");
    auto* cam = o.addComponent<engine::Camera>();
    // Two other layers start with distances of their own. The loop expects 0 for both, so the
    // script replaces the whole set and does not just write layer 9.
    cam->layerCullDistances[3] = 25;
    cam->layerCullDistances[31] = 5;
    engine::GameObject& other = world.createObject("WeaponCamera");
    auto* weapon = other.addComponent<engine::Camera>();
    // The script sits on the weapon camera's object but changes the one tagged MainCamera. The
    // last check makes sure the camera beside it is left alone.
    other.addComponent<CameraRenderingScript>();
    frames();
    for (int layer = 0; layer < engine::Camera::kLayerCount; ++layer) {
        SCOPED_TRACE(layer);
        EXPECT_FLOAT_EQ(cam->layerCullDistances[size_t(layer)], layer == 9 ? 70.0f : 0.0f);
    }
    EXPECT_TRUE(cam->isVisible(9, 69));
    EXPECT_FALSE(cam->isVisible(9, 71));
    EXPECT_FLOAT_EQ(weapon->layerCullDistances[9], 0) << "only the main camera";
}

}  // namespace
}  // namespace looktest
