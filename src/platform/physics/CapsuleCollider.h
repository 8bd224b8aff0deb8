#pragma once
#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider, Collider)
public:
    float radius = 0.5f;
    float height = 2;    // end to end, caps included
    int direction = 1;   // axis of the capsule: 0 x, 1 y, 2 z (rag-doll limbs lie along x)

    std::unique_ptr<btCollisionShape> makeShape(const Vector3& scale) const override;
    void addNavShape(NavGeometry& out) const override;
    ShapeKey shapeKey() const override;
};

}  // namespace engine
