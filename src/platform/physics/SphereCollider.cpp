/*
 * Turns a radius and the object's scale into a Bullet sphere for physics and a box for navigation.
 * Both use the largest scale axis, since a sphere cannot be stretched unevenly.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Transform.h"

#include <algorithm>

#include <cmath>

#include "platform/core/ClassInfo.h"
#include "platform/physics/BulletMath.h"

namespace engine {

ENGINE_CLASS_TABLE(SphereCollider, b.field("radius", &SphereCollider::radius))

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const Vector3& scale) const {
    Vector3 s = glm::abs(scale);
    // Radius 0.5 with scale (1, -2, 0.5) gives 0.5 * 2 = 1; mirroring does not matter.
    float r = std::abs(radius) * std::max({s.x, s.y, s.z});
    if (!std::isfinite(r)) return nullptr;
    // A zero radius or scale still yields a tiny sphere instead of a degenerate one.
    return std::make_unique<btSphereShape>(std::max(r, 1e-3f));
}

Collider::ShapeKey SphereCollider::shapeKey() const {
    ShapeKey k = Collider::shapeKey();
    // Adds the radius to the base key, so colliders differing only in radius get different keys.
    k[6] = radius;
    return k;
}

void SphereCollider::addNavShape(NavGeometry& out) const {
    const Transform& t = transform();
    Vector3 s = glm::abs(t.lossyScale());
    float r = radius * std::max(s.x, std::max(s.y, s.z));
    // No rotation is needed, as a sphere looks the same from every side.
    out.addBox(t.transformPoint(center), Vector3(r), math::identity());
}

}  // namespace engine
