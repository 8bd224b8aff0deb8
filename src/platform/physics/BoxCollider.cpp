#include "platform/physics/BoxCollider.h"

#include "platform/core/Transform.h"

#include <cmath>

#include "platform/core/ClassInfo.h"
#include "platform/physics/BulletMath.h"

namespace engine {

ENGINE_CLASS_TABLE(BoxCollider, b.field("size", &BoxCollider::size))

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const Vector3& scale) const {
    Vector3 half = glm::abs(size * scale) * 0.5f;
    if (!math::isFinite(half)) return nullptr;
    // A flat box (a ground plate of zero height) still needs some thickness for Bullet.
    half = glm::max(half, Vector3(1e-3f));
    auto shape = std::make_unique<btBoxShape>(bt::vec(half));
    // The margin sits inside the box's faces; keep it small against thin plates.
    shape->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
    return shape;
}

Collider::ShapeKey BoxCollider::shapeKey() const {
    ShapeKey k = Collider::shapeKey();
    k[6] = size.x;
    k[7] = size.y;
    k[8] = size.z;
    return k;
}

void BoxCollider::addNavShape(NavGeometry& out) const {
    const Transform& t = transform();
    out.addBox(t.transformPoint(center), glm::abs(size * 0.5f * t.lossyScale()), t.rotation());
}

}  // namespace engine
