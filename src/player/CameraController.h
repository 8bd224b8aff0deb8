#pragma once
// A look controller for scenes that carry it instead of the assault one: the
// view follows a drag from where the finger (or the mouse) went down, and the
// zoom is toggled with Z or set by the zoom slider (ZoomScript).

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

namespace engine {
class Camera;
}

class CameraController : public engine::Component {
    ENGINE_COMPONENT(CameraController, engine::Component)
public:
    // Field of view the camera eases to.
    static float _targetFieldOfView;
    // Easing speed of the field of view, degrees per second.
    static float speed;

    // Yaw and pitch limits in degrees, before the field-of-view offsets.
    float _minXAngle = -180;
    float _maxXAngle = 180;
    float _minYAngle = -60;
    float _maxYAngle = 60;
    engine::Ref<engine::Camera> _targetCamera;
    // Target pitch (positive looks up) and yaw, degrees.
    float rotationY = 0;
    float rotationX = 0;
    // Where the drag began and where it is now, screen pixels.
    engine::Vector2 firstPoint{0};
    engine::Vector2 secondPoint{0};
    // Smoothed yaw (x) and pitch (y).
    engine::Vector2 FinalRotWithLerp{0};
    float extraXVal = 0;
    float extraYVal = 0;
    // The angles when the drag began.
    float xTemp = 0;
    float yTemp = 0;
    double downTime = 0;
    // The dragging finger.
    float fingerId = -1;
    bool zoomMode = false;
    // Field of view at the slider's bottom.
    int _targetZoomVal = 40;
    bool Ignorenow = false;

    void onFirstRun() override;
    void onFrame() override;

    void SetFieldOfView();
    // Zoom toggle.
    void ZoomCamera();
    // The zoom slider moved.
    void ExtraZoom();
    // Anchors the drag at the only finger down.
    void SetTouchPosition();

private:
    void anchor(engine::Vector2 point);
    void touchLook();
    void mouseLook();
};
