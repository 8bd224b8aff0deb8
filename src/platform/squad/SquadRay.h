#pragma once
// A shot's ray leaves from inside or against the body that fired it, so a
// first hit on the shooter's own colliders is stepped past, once.

#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

class GameObject;
class PhysicsWorld;
struct RaycastHit;

// The first thing along `direction` (unit) within `length` on `mask` that is
// not `ownRoot`'s (null: nothing is skipped). `hit.distance` is measured
// from `from`.
bool raycastPastOwnBody(PhysicsWorld& physics, const Vector3& from, const Vector3& direction, float length,
                        uint32_t mask, const GameObject* ownRoot, RaycastHit& hit);

}  // namespace engine
