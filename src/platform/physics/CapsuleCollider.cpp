/*
 * Builds a Bullet capsule along the chosen axis and, for the navigation mesh, the box around it.
 * Both start from the same local radius, height and direction, which also go into the shape key.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Transform.h"

#include <algorithm>

#include <cmath>

#include "platform/core/ClassInfo.h"
#include "platform/physics/BulletMath.h"

namespace engine {

ENGINE_CLASS_TABLE(CapsuleCollider, b.field("radius", &CapsuleCollider::radius)
                                        .field("height", &CapsuleCollider::height)
                                        .field("direction", &CapsuleCollider::direction))

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const Vector3& scale) const {
    Vector3 s = glm::abs(scale);
    // A direction outside 0 to 2 falls back to y, which also keeps the index into `s` in range.
    int axis = direction < 0 || direction > 2 ? 1 : direction;
    float along = s[axis];
    // A capsule's cross-section stays round, so the larger sideways scale wins. With the defaults
    // and scale (1, 2, 3): r = 1.5, h = 4, straight = 1.
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = std::max(std::abs(radius) * across, 1e-3f);
    float h = std::abs(height) * along;
    if (!std::isfinite(r) || !std::isfinite(h)) return nullptr;
    // Bullet counts only the straight part; a capsule shorter than its caps is a sphere.
    float straight = std::max(h - 2 * r, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
    return std::make_unique<btCapsuleShape>(r, straight);
}

Collider::ShapeKey CapsuleCollider::shapeKey() const {
    ShapeKey k = Collider::shapeKey();
    k[6] = radius;
    k[7] = height;
    k[8] = float(direction);
    return k;
}

void CapsuleCollider::addNavShape(NavGeometry& out) const {
    const Transform& t = transform();
    Vector3 half(radius);
    // The defaults give half extents (0.5, 1, 0.5).
    if (direction >= 0 && direction <= 2) half[direction] = std::max(radius, height * 0.5f);
    out.addBox(t.transformPoint(center), glm::abs(half * t.lossyScale()), t.rotation());
}

}  // namespace engine
