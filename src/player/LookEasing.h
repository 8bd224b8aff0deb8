#pragma once
// What both look controllers of the first-person scenes do the same way:
// the faint idle sway, the smoothing toward the target angles, and the
// field of view eased toward its target.

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace look {

// Sway offsets from the game clock, then yaw (x) and pitch (y) smoothed
// toward the targets; positive pitch looks up.
inline void swayAndSmooth(engine::Transform& view, engine::Vector2& smoothed, float targetYaw, float targetPitch,
                          float& swayX, float& swayY) {
    const double t = engine::Time::time();
    swayX = float(std::sin(t) / 100);
    swayY = float(std::cos(t) / 100);
    const float k = float(2 * engine::Time::deltaTime());
    smoothed.x = engine::math::lerp(smoothed.x, targetYaw, k);
    smoothed.y = engine::math::lerp(smoothed.y, targetPitch, k);
    view.setLocalEulerAngles({swayX - smoothed.y, smoothed.x + swayY, 0});
}

// Steps of `speed` degrees a second; within a degree of the target it lands on it.
inline void easeFieldOfView(engine::Camera* cam, float target, float speed) {
    if (!cam || cam->fieldOfView == target) return;
    const float step = float(speed * engine::Time::deltaTime());
    if (cam->fieldOfView > target + 1) cam->fieldOfView -= step;
    else if (cam->fieldOfView < target - 1) cam->fieldOfView += step;
    else cam->fieldOfView = target;
}

}  // namespace look
