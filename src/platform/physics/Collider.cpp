/*
 * Links a collider component to the physics world and to the navigation mesh. Enabling registers
 * it with PhysicsWorld, which writes back a body id, and disabling withdraws it. The climb through
 * the parents decides which rigid body a collider belongs to, and hits, compounds and navigation
 * all rely on that answer.
 */
#include "platform/physics/Collider.h"

#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

ENGINE_CLASS_TABLE(Collider, b.field("center", &Collider::center).field("isTrigger", &Collider::isTrigger))

Rigidbody* Collider::attachedRigidbody() const {
    // The climb starts at the collider's own object, so a body there wins over one on a parent; a
    // negative id means not registered.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->physicsBody() >= 0) return rb;
    return nullptr;
}

GameObject& Collider::hitObject() const {
    Rigidbody* rb = attachedRigidbody();
    return rb ? rb->gameObject() : gameObject();
}

Collider::ShapeKey Collider::shapeKey() const {
    Vector3 s = transform().lossyScale();
    // Slots 6 to 9 stay zero for subclasses to fill.
    return ShapeKey{center.x, center.y, center.z, s.x, s.y, s.z, 0, 0, 0, 0};
}

void Collider::onEnable() { PhysicsWorld::of(world()).addCollider(*this); }

void Collider::onDisable() {
    // The world's physics may already be gone while the world shuts down.
    if (PhysicsWorld* p = PhysicsWorld::find(world())) p->removeCollider(*this);
    bodyId_ = -1;
}

void Collider::collectNavGeometry(NavGeometry& out) const {
    if (isTrigger || !isActiveAndEnabled() || isCharacterController()) return;
    // Colliders under a kinematic body still count as ground.
    if (const Rigidbody* body = attachedRigidbody(); body && !body->isKinematic) return;
    if (gameObject().getComponentInParent<NavMeshAgent>()) return;
    addNavShape(out);
}

}  // namespace engine
