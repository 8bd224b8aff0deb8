#pragma once
// Decals and blood lie flat on the surface a shot hits.

#include "platform/core/Math.h"

// A rotation that turns the up axis onto `normal`.
inline engine::Quaternion upAlong(const engine::Vector3& normal) {
    const engine::Vector3 n = engine::math::normalized(normal);
    const engine::Vector3 up = engine::math::kUp;
    const float d = glm::dot(up, n);
    if (d < -1 + 1e-6f) return engine::math::angleAxis(180, engine::math::kRight);
    const engine::Vector3 axis = glm::cross(up, n);
    return glm::normalize(engine::Quaternion(1 + d, axis.x, axis.y, axis.z));
}
