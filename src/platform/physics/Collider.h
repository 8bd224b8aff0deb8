#pragma once
// Base of the collider components. A collider puts a shape into the physics
// world while it is enabled on an active object; a solid collider under a
// rigid body becomes part of that body, any other one is a body of its own
// that follows its object's transform.

#include <array>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/nav/NavGeometry.h"

class btCollisionShape;

namespace engine {

class Rigidbody;

// Solid static colliders are also the ground and obstacles of the
// navigation mesh.
class Collider : public Component, public NavMeshSource {
    ENGINE_COMPONENT(Collider, Component)
public:
    Vector3 center{0};  // offset of the shape in the object's local space
    bool isTrigger = false;

    // The nearest enabled rigid body on this object or above it, or null.
    Rigidbody* attachedRigidbody() const;
    // The object a ray hit on this collider reports.
    GameObject& hitObject() const;

    void onEnable() override;
    void onDisable() override;

    // ---- for the physics world ---------------------------------------------------
    // A fresh shape at `scale` (the object's world scale), centre not applied.
    virtual std::unique_ptr<btCollisionShape> makeShape(const Vector3& scale) const = 0;
    // Everything the shape is made from; a change rebuilds the shape.
    using ShapeKey = std::array<float, 10>;
    virtual ShapeKey shapeKey() const;
    // Meshes stay bodies of their own even under a rigid body (they cannot move).
    virtual bool standsAlone() const { return isTrigger; }
    virtual bool isCharacterController() const { return false; }

    // Only what stands still: no triggers, no moving bodies, nothing that
    // carries an agent (its own body would cut a hole where it spawns).
    void collectNavGeometry(NavGeometry& out) const override;
    // The shape in world space, for the navigation mesh.
    virtual void addNavShape(NavGeometry& out) const = 0;

    int physicsBody() const { return bodyId_; }
    void setPhysicsBody(int id) { bodyId_ = id; }

private:
    int bodyId_ = -1;
};

}  // namespace engine
