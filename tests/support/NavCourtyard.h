#pragma once
// The navigation tests' yard: a 40 x 40 ground (top at y = 0), a wall across
// the middle from x = -6 to 6, and a closed pen around (10, 10) whose inside
// cannot be reached.

#include <cmath>

#include "platform/nav/NavGeometry.h"

namespace testsupport {

inline float flatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

inline engine::NavGeometry courtyard() {
    using engine::Vector3;
    engine::NavGeometry g;
    g.addBox({0, -0.5f, 0}, {20, 0.5f, 20});
    g.addBox({0, 1, 0}, {6, 1, 0.5f}, engine::math::identity(), false);
    const Vector3 pen{10, 1, 10};
    g.addBox(pen + Vector3{0, 0, 3}, {3.5f, 1, 0.5f}, engine::math::identity(), false);
    g.addBox(pen + Vector3{0, 0, -3}, {3.5f, 1, 0.5f}, engine::math::identity(), false);
    g.addBox(pen + Vector3{3, 0, 0}, {0.5f, 1, 3.5f}, engine::math::identity(), false);
    g.addBox(pen + Vector3{-3, 0, 0}, {0.5f, 1, 3.5f}, engine::math::identity(), false);
    return g;
}

inline bool inWall(const engine::Vector3& p) { return std::abs(p.x) < 6 && std::abs(p.z) < 0.5f; }
inline bool inPen(const engine::Vector3& p) { return std::abs(p.x - 10) < 3.5f && std::abs(p.z - 10) < 3.5f; }

}  // namespace testsupport
