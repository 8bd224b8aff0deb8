#pragma once
// What the physics callbacks and queries hand to game code. References are
// handles, so a record kept past the frame reads empty once its target dies.

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class Collider;
class Rigidbody;

// "On collision": what this object touched.
struct Collision {
    Ref<Collider> collider;      // the other collider
    Ref<Rigidbody> rigidbody;    // the other collider's rigid body, if any
    Ref<GameObject> gameObject;  // the other side's hit object (its rigid body's object, else its own)
    Vector3 point{0};            // a contact point, in world space
    Vector3 normal{0};           // contact normal, pointing towards this object
    Vector3 relativeVelocity{0};  // velocity of the other side relative to this one
};

// The closest hit of a ray cast.
struct RaycastHit {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    // The object of the rigid body the collider belongs to, else the
    // collider's own object: shot resolution sorts hits by it.
    Ref<GameObject> gameObject;
    Vector3 point{0};
    Vector3 normal{0};
    float distance = 0;

    Transform* transform() const { return gameObject ? &gameObject->transform() : nullptr; }
};

}  // namespace engine
