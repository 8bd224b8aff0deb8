/*
 * Puts the component's settings and calls onto its Bullet body, which the PhysicsWorld owns and
 * finds through the component. Enabling registers the component there and disabling takes it out.
 * In between, the getters read the live body, while setters and forces reach it only when it is
 * dynamic. Velocities set here are also stored in the component, which answers with them while no
 * live body exists. Input that is not finite is turned away before it gets to Bullet.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

ENGINE_CLASS_TABLE(Rigidbody, b.field("mass", &Rigidbody::mass)
                                  .field("drag", &Rigidbody::drag)
                                  .field("angularDrag", &Rigidbody::angularDrag)
                                  .field("useGravity", &Rigidbody::useGravity)
                                  .field("isKinematic", &Rigidbody::isKinematic))

namespace {

// Null while the component has no body id or its world no physics; asking never creates a physics
// world.
btRigidBody* liveBody(const Rigidbody& rb) {
    if (rb.physicsBody() < 0) return nullptr;
    PhysicsWorld* p = PhysicsWorld::find(rb.world());
    if (!p) return nullptr;
    // Pending rebuilds run first, so the lookup below sees the body as it stands after them.
    p->flush();
    return btRigidBody::upcast(p->objectOf(rb));
}

// The body as the settings now say: a kinematic switch made this frame counts.
btRigidBody* dynamicBody(Rigidbody& rb) {
    if (rb.isKinematic) return nullptr;
    btRigidBody* body = liveBody(rb);
    // isKinematic is a plain field, so clearing it leaves Bullet's flags behind until the settings
    // are applied. The body is then looked up again instead of trusting the earlier pointer.
    if (body && body->isStaticOrKinematicObject()) {
        PhysicsWorld::find(rb.world())->refreshSettings(rb);
        body = liveBody(rb);
    }
    return body && !body->isStaticOrKinematicObject() ? body : nullptr;
}

}  // namespace

void Rigidbody::onEnable() { PhysicsWorld::of(world()).addRigidbody(*this); }

void Rigidbody::onDisable() {
    // Uses find, not of, so that disabling during teardown cannot bring a new physics world to
    // life.
    if (PhysicsWorld* p = PhysicsWorld::find(world())) p->removeRigidbody(*this);
    bodyId_ = -1;
}

Vector3 Rigidbody::velocity() const {
    if (btRigidBody* body = liveBody(*this)) return bt::vec(body->getLinearVelocity());
    return storedVelocity;
}

void Rigidbody::setVelocity(const Vector3& v) {
    if (!math::isFinite(v)) {
        Log::warning("velocity of \"{}\" not set: not a finite vector", gameObject().name());
        return;
    }
    // Stored before the body is sought, so the value is kept even when no dynamic body can take
    // it.
    storedVelocity = v;
    if (btRigidBody* body = dynamicBody(*this)) {
        body->setLinearVelocity(bt::vec(v));
        // A sleeping body is not moved by Bullet, so it has to be woken for the new velocity to
        // show.
        body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* body = liveBody(*this)) return glm::degrees(bt::vec(body->getAngularVelocity()));
    return storedAngularVelocity;
}

void Rigidbody::setAngularVelocity(const Vector3& v) {
    if (!math::isFinite(v)) {
        Log::warning("angular velocity of \"{}\" not set: not a finite vector", gameObject().name());
        return;
    }
    storedAngularVelocity = v;
    if (btRigidBody* body = dynamicBody(*this)) {
        // Bullet works in radians: 180 degrees per second goes in as about 3.14.
        body->setAngularVelocity(bt::vec(glm::radians(v)));
        body->activate(true);
    }
}

bool Rigidbody::isAwake() const {
    btRigidBody* body = liveBody(*this);
    // A dynamic body that Bullet has put to sleep counts as not awake, though it is still in the
    // world.
    return body && !body->isStaticOrKinematicObject() && body->isActive();
}

void Rigidbody::addForce(const Vector3& force, ForceMode mode) {
    if (!math::isFinite(force)) return;
    btRigidBody* body = dynamicBody(*this);
    if (!body) return;
    btVector3 f = bt::vec(force);
    // Bullet keeps the inverse mass. With mass 2 it holds 0.5, so m is 2 and an acceleration of 3
    // becomes a force of 6.
    btScalar m = body->getInvMass() > 0 ? 1 / body->getInvMass() : 0;
    switch (mode) {
        case ForceMode::Force: body->applyCentralForce(f); break;
        case ForceMode::Acceleration: body->applyCentralForce(f * m); break;
        case ForceMode::Impulse: body->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body->setLinearVelocity(body->getLinearVelocity() + f); break;
    }
    body->activate(true);
}

void Rigidbody::addRelativeForce(const Vector3& force, ForceMode mode) {
    addForce(transform().rotation() * force, mode);
}

void Rigidbody::addTorque(const Vector3& torque, ForceMode mode) {
    if (!math::isFinite(torque)) return;
    btRigidBody* body = dynamicBody(*this);
    if (!body) return;
    btVector3 t = bt::vec(torque);
    switch (mode) {
        case ForceMode::Force: body->applyTorque(t); break;
        case ForceMode::Acceleration:
            // Inverting the inverse inertia gives the inertia in world axes, which turns the
            // wanted angular acceleration into a torque.
            body->applyTorque(body->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: body->setAngularVelocity(body->getAngularVelocity() + t); break;
    }
    body->activate(true);
}

void Rigidbody::addRelativeTorque(const Vector3& torque, ForceMode mode) {
    addTorque(transform().rotation() * torque, mode);
}

}  // namespace engine
