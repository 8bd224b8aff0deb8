#pragma once
// A body moved by the simulation (or, kinematic, by its transform). Its solid
// colliders are those on its object and below it that no nearer rigid body
// claims. Angular values are in degrees, like every angle of the engine.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

enum class ForceMode {
    Force,           // mass × distance / s², over the next physics step
    Acceleration,    // distance / s², over the next step, whatever the mass
    Impulse,         // mass × distance / s, at once
    VelocityChange,  // distance / s, at once, whatever the mass
};

class Rigidbody : public Component {
    ENGINE_COMPONENT(Rigidbody, Component)
public:
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    // Switchable at run time (rag-dolls, the kill-camera bullet): a kinematic
    // body follows its transform and pushes dynamic ones aside.
    bool isKinematic = false;

    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    // Degrees per second, world axes.
    Vector3 angularVelocity() const;
    void setAngularVelocity(const Vector3& degreesPerSecond);

    // Forces act on dynamic bodies only; a kinematic or inactive body ignores them.
    void addForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // Dynamic and in the world.
    bool isAwake() const;

    void onEnable() override;
    void onDisable() override;

    // ---- for the physics world ---------------------------------------------------
    int physicsBody() const { return bodyId_; }
    void setPhysicsBody(int id) { bodyId_ = id; }
    // The values kept while the body is out of the world.
    Vector3 storedVelocity{0}, storedAngularVelocity{0};

private:
    int bodyId_ = -1;
};

}  // namespace engine
