#pragma once
// The queries and project-wide settings game code calls, on the current
// world. A layer mask is 32 bits, one per layer (~(1 << 9): all but layer 9).
// Queries ignore triggers, see the world as of the last physics step (or
// syncTransforms), and treat bad input — a zero or non-finite direction, a
// range or radius that is not a positive finite number — as "nothing hit".

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Collision.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    // Closest hit within `range` along `direction` (need not be unit length).
    static bool raycast(const Vector3& origin, const Vector3& direction, float range, uint32_t layerMask,
                        RaycastHit& hit);
    static bool raycast(const Vector3& origin, const Vector3& direction, float range, RaycastHit& hit) {
        return raycast(origin, direction, range, kAllLayers, hit);
    }
    // Colliders touching the sphere, in the order the broad phase gives them.
    // Pointers are for use now, not to keep.
    static std::vector<Collider*> overlapSphere(const Vector3& center, float radius, uint32_t layerMask = kAllLayers);

    // Layer collision matrix of the current world (each world has its own);
    // all pairs collide until told otherwise.
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);
    // Layers that `layer` collides with.
    static uint32_t layerCollisionMask(int layer);
    // Everything back to colliding (tests).
    static void resetLayerCollisions();

    // Moves every body to where its transform is now, without a step.
    static void syncTransforms();
    static Vector3 gravity();
    static void setGravity(const Vector3& g);
};

}  // namespace engine
