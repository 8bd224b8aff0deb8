/*
 * Turns a drag into a target yaw and pitch, which look::swayAndSmooth applies to the transform
 * every active frame. The drag is absolute: anchor stores the start point and the angles held at
 * that moment, and later positions are measured from there. onFrame eases the field of view,
 * checks the zoom key, then reads touch or mouse as GameVar::GameControlles selects. The target
 * field of view is static, so all instances share it, and it also scales the turn and shifts the
 * angle limits.
 */
#include "player/CameraController.h"

#include "player/LookEasing.h"

#include <cmath>

#include "platform/core/StaticRegistry.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "player/ZoomScript.h"
#include "state/GameVar.h"

float CameraController::_targetFieldOfView = 60;
float CameraController::speed = 20;

namespace {
ENGINE_STATIC_FIELD(CameraController, _targetFieldOfView);
ENGINE_STATIC_FIELD(CameraController, speed);

constexpr int kTouchControls = 3;
constexpr int kMouseControls = 1;

// Without a ZoomScript the zoom is simply _targetZoomVal.
int zoomSteps() { return ZoomScript::myScript ? ZoomScript::myScript->ZoomValue : 0; }
}  // namespace

ENGINE_CLASS_TABLE(CameraController,
                   b.field("_minXAngle", &CameraController::_minXAngle)
                       .field("_maxXAngle", &CameraController::_maxXAngle)
                       .field("_minYAngle", &CameraController::_minYAngle)
                       .field("_maxYAngle", &CameraController::_maxYAngle)
                       .field("_targetCamera", &CameraController::_targetCamera)
                       .field("rotationY", &CameraController::rotationY)
                       .field("rotationX", &CameraController::rotationX)
                       .field("firstPoint", &CameraController::firstPoint)
                       .field("secondPoint", &CameraController::secondPoint)
                       .field("FinalRotWithLerp", &CameraController::FinalRotWithLerp)
                       .field("extraXVal", &CameraController::extraXVal)
                       .field("extraYVal", &CameraController::extraYVal)
                       .field("xTemp", &CameraController::xTemp)
                       .field("yTemp", &CameraController::yTemp)
                       .field("downTime", &CameraController::downTime)
                       .field("fingerId", &CameraController::fingerId)
                       .field("zoomMode", &CameraController::zoomMode)
                       .field("_targetZoomVal", &CameraController::_targetZoomVal)
                       .field("Ignorenow", &CameraController::Ignorenow)
                       .op("SetFieldOfView", &CameraController::SetFieldOfView)
                       .op("ZoomCamera", &CameraController::ZoomCamera)
                       .op("ExtraZoom", &CameraController::ExtraZoom)
                       .op("SetTouchPosition", &CameraController::SetTouchPosition))

void CameraController::onFirstRun() {
    transform().setLocalEulerAngles({extraXVal - rotationY, rotationX + extraYVal, 0});
    // Statics outlive the component, so without this reset a new scene would start with the last
    // one's zoom.
    _targetFieldOfView = 60;
    speed = 20;
    _targetCamera = getComponent<engine::Camera>();
}

void CameraController::anchor(engine::Vector2 point) {
    firstPoint = point;
    xTemp = rotationX;
    yTemp = rotationY;
}

void CameraController::touchLook() {
    if (engine::Input::touchCount() < 1) return;
    const engine::Touch touch = engine::Input::getTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        fingerId = float(touch.fingerId);
        anchor(touch.position);
    }
    // Another finger's moves are ignored until it is adopted by a Began phase or SetTouchPosition;
    // measured from the old anchor, they would make the view jump.
    if (touch.phase == engine::TouchPhase::Moved && fingerId == float(touch.fingerId)) {
        secondPoint = touch.position;
        // At a field of view of 60 this is 1.5, so a drag across half the screen width turns 90 *
        // 1.5 = 135 degrees; at 20 it is 0.5 and the same drag turns 45.
        const float zoom = _targetFieldOfView / 40;
        rotationX = xTemp + (secondPoint.x - firstPoint.x) * 180 / float(engine::Screen::width) * zoom;
        // Only pitch is limited here; yaw turns freely, unlike in mouseLook. With the default
        // limits and a field of view of 60, pitch stays within -58.5 to 63.
        rotationY = engine::math::clamp(yTemp + (secondPoint.y - firstPoint.y) * 90 / float(engine::Screen::height) * zoom,
                                        _minYAngle + _targetFieldOfView / 40, _maxYAngle + _targetFieldOfView / 20);
    }
}

void CameraController::mouseLook() {
    if (!engine::Input::getMouseButton(0)) return;
    const engine::Vector2 mouse = engine::Input::mousePosition();
    // Anchoring on the press frame makes the first difference zero, so the view does not jump to
    // the pointer.
    if (engine::Input::getMouseButtonDown(0)) anchor(mouse);
    secondPoint = mouse;
    // Half the touch rate: 0.75 at a field of view of 60. The same value shifts all four limits,
    // giving a yaw range of -179.25 to 180.75 by default.
    const float zoom = _targetFieldOfView / 80;
    rotationX = engine::math::clamp(xTemp + (mouse.x - firstPoint.x) * 180 / float(engine::Screen::width) * zoom,
                                    _minXAngle + zoom, _maxXAngle + zoom);
    rotationY = engine::math::clamp(yTemp + (mouse.y - firstPoint.y) * 90 / float(engine::Screen::height) * zoom,
                                    _minYAngle + zoom, _maxYAngle + zoom);
}

void CameraController::onFrame() {
    if (engine::Time::timeScale() == 0 || Ignorenow) return;
    SetFieldOfView();
    if (engine::Input::getKeyDown(engine::KeyCode::Z)) ZoomCamera();

    // Any other control setting leaves the target angles alone, while the smoothing below still
    // runs.
    if (GameVar::GameControlles == kTouchControls) touchLook();
    else if (GameVar::GameControlles == kMouseControls) mouseLook();

    look::swayAndSmooth(transform(), FinalRotWithLerp, rotationX, rotationY, extraXVal, extraYVal);
}

void CameraController::SetFieldOfView() { look::easeFieldOfView(_targetCamera.get(), _targetFieldOfView, speed); }

void CameraController::ZoomCamera() {
    zoomMode = !zoomMode;
    // With _targetZoomVal at 40 and a slider value of 15, zooming in aims for 25.
    _targetFieldOfView = zoomMode ? float(_targetZoomVal - zoomSteps()) : 40.0f;
}

// Leaves zoomMode unchanged, so the next ZoomCamera flips from the state last toggled.
void CameraController::ExtraZoom() { _targetFieldOfView = float(_targetZoomVal - zoomSteps()); }

void CameraController::SetTouchPosition() {
    // With exactly one finger down, the drag restarts from its present position and the current
    // angles, so the view carries on without a jump even though no Began phase is seen.
    if (engine::Input::touchCount() != 1) return;
    const engine::Touch touch = engine::Input::getTouch(0);
    fingerId = float(touch.fingerId);
    anchor(touch.position);
    downTime = engine::Time::time();
}
