/*
 * Casts a ray and, if the first hit belongs to the tree under ownRoot, casts once more from just
 * behind it.
 */
#include "platform/squad/SquadRay.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {
// A step past the shooter's own collider, so the second ray starts outside it.
constexpr float kPastOwnBody = 0.05f;
}  // namespace

bool raycastPastOwnBody(PhysicsWorld& physics, const Vector3& from, const Vector3& direction, float length,
                        uint32_t mask, const GameObject* ownRoot, RaycastHit& hit) {
    Vector3 origin = from;
    float left = length;
    float skipped = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!physics.raycast(origin, direction, left, mask, hit)) return false;
        const Collider* c = hit.collider.get();
        if (attempt == 0 && ownRoot && c && &c->transform().root().gameObject() == ownRoot) {
            // With a length of 100 and an own hit at 0.3, the second ray starts at 0.35 with 99.65
            // left; a hit 9.65 further on is reported at 10.
            const float skip = hit.distance + kPastOwnBody;
            origin += direction * skip;
            left -= skip;
            skipped = skip;
            // The hit still describes the skipped collider here, so callers must go by the result.
            if (!(left > 0)) return false;
            continue;
        }
        hit.distance += skipped;
        return true;
    }
    return false;
}

}  // namespace engine
