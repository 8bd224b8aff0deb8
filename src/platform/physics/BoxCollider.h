/*
 * Box collider whose local size gives the Bullet shape, the navigation box and part of the shape
 * key.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider, Collider)
public:
    Vector3 size{1};  // full extents in local space

    std::unique_ptr<btCollisionShape> makeShape(const Vector3& scale) const override;
    void addNavShape(NavGeometry& out) const override;
    ShapeKey shapeKey() const override;
};

}  // namespace engine
