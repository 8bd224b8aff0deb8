#pragma once
// The look controller of the first-person mission scenes.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class CameraControllesAssaults : public engine::Component {
    ENGINE_COMPONENT(CameraControllesAssaults, engine::Component)
public:
    // The controller created last.
    static engine::Ref<CameraControllesAssaults> myScript;
    // Field of view the camera eases to; the gun writes it every frame.
    static float _targetFieldOfView;
    // Easing speed of the field of view, degrees per second.
    static float speed;
    // The finger that drags the view.
    static int CamerafingerId;
    // While set, the controller does nothing.
    static bool Ignorenow;
};
