#pragma once
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider, Collider)
public:
    float radius = 0.5f;  // scaled by the largest axis of the object's scale

    std::unique_ptr<btCollisionShape> makeShape(const Vector3& scale) const override;
    void addNavShape(NavGeometry& out) const override;
    ShapeKey shapeKey() const override;
};

}  // namespace engine
