/*
 * Turns the view by adding up each frame's touch movement in rotationX and rotationY. onFirstRun
 * gathers the camera, ray caster and tutorials and picks a challenge level's starting view.
 * onFrame then eases the field of view, records in Ignorevalue a touch that lies on a look
 * blocker, adds the movement of the others and passes the target angles to look::swayAndSmooth.
 * Ignorevalue lasts between frames, so a finger that slides off the joystick does not start
 * turning the view.
 */
#include "player/CameraControllesAssaults.h"

#include "player/LookEasing.h"

#include <algorithm>
#include <cmath>

#include "menus/LevelselectionPage.h"
#include "mission/Controlstutorial.h"
#include "mission/Tutorial.h"
#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/UiRegistry.h"
#include "player/Checkslidervalue.h"

engine::Ref<CameraControllesAssaults> CameraControllesAssaults::myScript;
float CameraControllesAssaults::_targetFieldOfView = 60;
float CameraControllesAssaults::speed = 20;
int CameraControllesAssaults::CamerafingerId = -1;
bool CameraControllesAssaults::Ignorenow = false;

namespace {
ENGINE_STATIC_FIELD(CameraControllesAssaults, myScript);
ENGINE_STATIC_FIELD(CameraControllesAssaults, _targetFieldOfView);
ENGINE_STATIC_FIELD(CameraControllesAssaults, speed);
ENGINE_STATIC_FIELD(CameraControllesAssaults, CamerafingerId);
ENGINE_STATIC_FIELD(CameraControllesAssaults, Ignorenow);

bool isLookBlocker(const std::string& name) {
    // Matches part of a name, and case counts: "LeftJoystickBase" blocks the look, "ZoomSlider"
    // does not.
    return name.find("Joystick") != std::string::npos || name.find("Zoomslider") != std::string::npos;
}
}  // namespace

ENGINE_CLASS_TABLE(CameraControllesAssaults,
                   b.field("_minYAngle", &CameraControllesAssaults::_minYAngle)
                       .field("_maxYAngle", &CameraControllesAssaults::_maxYAngle)
                       .field("_targetCamera", &CameraControllesAssaults::_targetCamera)
                       .field("rotationY", &CameraControllesAssaults::rotationY)
                       .field("rotationX", &CameraControllesAssaults::rotationX)
                       .field("FinalRotWithLerp", &CameraControllesAssaults::FinalRotWithLerp)
                       .field("extraXVal", &CameraControllesAssaults::extraXVal)
                       .field("extraYVal", &CameraControllesAssaults::extraYVal)
                       .field("_Raycaster", &CameraControllesAssaults::_Raycaster)
                       .field("_Tutorialref", &CameraControllesAssaults::_Tutorialref)
                       .field("_Controlstutorialref", &CameraControllesAssaults::_Controlstutorialref)
                       .field("Sensitivityvalues", &CameraControllesAssaults::Sensitivityvalues)
                       .field("Cam_X_RotationVal", &CameraControllesAssaults::Cam_X_RotationVal)
                       .field("Cam_Y_RotationVal", &CameraControllesAssaults::Cam_Y_RotationVal)
                       .field("screenSize", &CameraControllesAssaults::screenSize)
                       .field("touchDeltaPosition", &CameraControllesAssaults::touchDeltaPosition)
                       .field("touchDeltaPercentage", &CameraControllesAssaults::touchDeltaPercentage)
                       .field("Ignorevalue", &CameraControllesAssaults::Ignorevalue)
                       .field("Firstposition", &CameraControllesAssaults::Firstposition)
                       .field("checkmagnitude", &CameraControllesAssaults::checkmagnitude)
                       .op("SetFieldOfView", &CameraControllesAssaults::SetFieldOfView)
                       .op("sensitivityGain", &CameraControllesAssaults::sensitivityGain))

void CameraControllesAssaults::onCreate() {
    // The flag is static and may still be set from an earlier scene, which would leave the new
    // controller idle.
    Ignorenow = false;
    myScript = this;
}

void CameraControllesAssaults::onFirstRun() {
    transform().setLocalEulerAngles({extraXVal - rotationY, rotationX + extraYVal, 0});
    _targetFieldOfView = 60;
    speed = 20;
    _targetCamera = getComponent<engine::Camera>();
    // One finger can then hold the joystick while another turns the view.
    engine::Input::setMultiTouchEnabled(true);

    // Without a UIcontrol the references keep the values they already have. The tutorial statics
    // checked below take precedence over the ones copied here.
    if (UIcontrol* ui = UIcontrol::Obj.get()) {
        _Raycaster = ui->_Graphicraycasterref;
        _Tutorialref = ui->Tutorialref;
        _Controlstutorialref = ui->Controlstutorialref;
    }
    // A tutorial level's tutorials register in their statics when they are created.
    if (Tutorial::Obj) _Tutorialref = Tutorial::Obj;
    if (Controlstutorial::Obj) _Controlstutorialref = Controlstutorial::Obj;

    if (UIcontrol::isChallengeMode) {
        const int level = LevelselectionPage::CurrentLevel;
        // A level below 1 has no start angles; only a listed one overrides the
        // scene's. Checked before the subtraction, which the lowest int overflows.
        if (level < 1) engine::Log::warning("CameraControllesAssaults: challenge level {} is below 1; the scene's view is kept", level);
        // Levels count from 1 and entries from 0, so level 3 reads entry 2; -1 marks no entry.
        const int index = level < 1 ? -1 : level - 1;
        if (index >= 0 && size_t(index) < Cam_X_RotationVal.size()) {
            // The yaw list decides: a level past its end keeps both of the scene's angles, even if
            // a pitch is listed for it.
            rotationX = Cam_X_RotationVal[size_t(index)];
            if (size_t(index) < Cam_Y_RotationVal.size()) rotationY = Cam_Y_RotationVal[size_t(index)];
            else engine::Log::warning("CameraControllesAssaults: no start pitch for challenge level {}", index + 1);
        }
    }
}

float CameraControllesAssaults::sensitivityGain() const {
    // An empty table gives no turn at all. It also has to leave here because last would become -1,
    // and std::clamp requires its lower bound not to exceed the upper.
    if (Sensitivityvalues.empty()) return 0;
    // At most the first 11 entries count. With a table of three, last is 2, so a saved step of 7
    // uses entry 2.
    int last = int(std::min<size_t>(Sensitivityvalues.size(), 11)) - 1;
    int step = std::clamp(Checkslidervalue::Sensitivityvalue, 0, last);
    return float(Sensitivityvalues[size_t(step)]);
}

bool CameraControllesAssaults::touchesLookBlocker(engine::Vector2 screenPoint) {
    _pointereventdata.position = screenPoint;
    // The world's shared UI hit test. With the mission's caster only its
    // canvas counts (none while it is off); without it every canvas is
    // tested, so a joystick drag still never turns the view.
    engine::GraphicRaycaster* caster = _Raycaster.get();
    // A caster that is switched off blocks nothing, so every touch may turn the view.
    if (caster && !caster->isActiveAndEnabled()) return false;
    engine::UiRegistry* ui = engine::UiRegistry::find(world());
    if (!ui) return false;
    // Every hit is checked, not just the first, so a control lying under another graphic still
    // blocks.
    for (const engine::RaycastResult& hit : ui->raycast(screenPoint, caster))
        if (isLookBlocker(hit.name)) return true;
    return false;
}

void CameraControllesAssaults::tutorialHooks(const engine::Touch& touch) {
    if (!_Tutorialref && !_Controlstutorialref) return;
    // Holds the movement reported as the touch began, not a position. The test below therefore
    // measures how far one frame's movement differs from it: after a start of (0, 0), a move of
    // (6, 8) has length 10 and does not count, while (9, 12) has length 15 and does.
    if (touch.phase == engine::TouchPhase::Began) Firstposition = touch.deltaPosition;
    if (touch.phase != engine::TouchPhase::Moved) return;
    checkmagnitude = touch.deltaPosition - Firstposition;
    if (glm::length(checkmagnitude) <= 10) return;
    if (Tutorial* t = _Tutorialref.get()) t->Lookdragged();
    if (Controlstutorial* t = _Controlstutorialref.get(); t && t->Count == 0) t->ShowJoystick();
}

void CameraControllesAssaults::onFrame() {
    // Returning here also halts the field-of-view easing and the smoothing, so the view freezes as
    // it stands.
    if (engine::Time::timeScale() == 0 || Ignorenow) return;
    SetFieldOfView();

    const std::vector<engine::Touch>& touches = engine::Input::touches();
    const int n = int(touches.size());
    for (int i = 0; i < n; ++i) {
        const engine::Touch& touch = touches[size_t(i)];
        // A lifted touch is not tested, so it cannot take Ignorevalue from a finger still resting
        // on a control.
        const bool down = touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Moved ||
                          touch.phase == engine::TouchPhase::Stationary;
        if (down && touchesLookBlocker(touch.position)) Ignorevalue = i;

        if (i != Ignorevalue) {
            const float s = sensitivityGain();
            // Using the larger side for both axes makes equal movements across and up turn by
            // equal angles.
            screenSize = float(std::max(engine::Screen::width, engine::Screen::height));
            touchDeltaPosition = touch.deltaPosition;
            touchDeltaPercentage = screenSize > 0 ? touchDeltaPosition / screenSize : engine::Vector2{0};
            // With a field of view of 60, one finger and a sensitivity of 700, this is 1.5 / 1.15
            // * 700, about 913, so a move of 1% of the screen turns about 9.1 degrees. n includes
            // the ignored touch, so holding the joystick as well doubles the rate.
            const float gain = (_targetFieldOfView / 40) * (float(n) / 1.15f) * s;
            rotationX += touchDeltaPercentage.x * gain;
            rotationY += touchDeltaPercentage.y * gain;
            tutorialHooks(touch);
        } else if (Ignorevalue >= 0 &&
                   (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)) {
            Ignorevalue = -1;
        }
        // Applied inside the loop, so the limits take effect only in frames with a touch. With the
        // default limits they are -58.5 to 63 at a field of view of 60, and -59.5 to 61 at 20.
        rotationY = engine::math::clamp(rotationY, _minYAngle + _targetFieldOfView / 40,
                                        _maxYAngle + _targetFieldOfView / 20);
    }

    // Runs without touches too, so the view goes on settling and swaying after the finger lifts.
    look::swayAndSmooth(transform(), FinalRotWithLerp, rotationX, rotationY, extraXVal, extraYVal);
}

void CameraControllesAssaults::SetFieldOfView() { look::easeFieldOfView(_targetCamera.get(), _targetFieldOfView, speed); }
