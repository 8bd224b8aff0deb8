#pragma once
// The zoom slider of the CameraController scenes: while it is being dragged
// the knob follows the pointer within its travel and each step taken off the
// bottom narrows the field of view by one degree.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class CameraController;

class ZoomScript : public engine::Component {
    ENGINE_COMPONENT(ZoomScript, engine::Component)
public:
    // The slider created last.
    static engine::Ref<ZoomScript> myScript;

    // The knob; its position is in viewport units.
    engine::Ref<engine::GameObject> SliderObj;
    // The knob's travel as viewport heights (0 bottom, 1 top).
    float Height_Min = 0.2f;
    float Height_Max = 0.8f;
    float Height_Total = 0.6f;
    // The slider is being dragged.
    bool Touch_Enable = false;
    engine::Vector2 Pos_Touch{0};
    // Zoom steps taken off CameraController._targetZoomVal.
    int ZoomValue = 0;

    void onCreate() override;
    void onFirstRun() override;
    void onFrame() override;

private:
    CameraController* controller();
    engine::Ref<CameraController> controller_;
    bool warnedTravel_ = false;
};
