/*
 * Forwards static calls to the physics of the current world. Reads go through currentPhysics() and
 * fall back to the defaults of a fresh PhysicsWorld when there is none, whereas the setters for
 * gravity and ignored layers create one so that the value has somewhere to live.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Only looks up: a query never creates a physics world. Null means either no current world or one
// without physics yet.
PhysicsWorld* currentPhysics() {
    World* w = World::currentOrNull();
    return w ? PhysicsWorld::find(*w) : nullptr;
}

}  // namespace

bool Physics::raycast(const Vector3& origin, const Vector3& direction, float range, uint32_t layerMask,
                      RaycastHit& hit) {
    PhysicsWorld* p = currentPhysics();
    // On false, `hit` keeps whatever it held before.
    return p && p->raycast(origin, direction, range, layerMask, hit);
}

std::vector<Collider*> Physics::overlapSphere(const Vector3& center, float radius, uint32_t layerMask) {
    PhysicsWorld* p = currentPhysics();
    return p ? p->overlapSphere(center, radius, layerMask) : std::vector<Collider*>{};
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    // A world with no physics yet gets one: the setting must hold for what it adds later.
    if (World* w = World::currentOrNull())
        PhysicsWorld::of(*w).ignoreLayerCollision(a, b, ignore);
    else
        Log::warning("layer collision {} / {} not changed: no world is running", a, b);
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* p = currentPhysics();
    return p && p->getIgnoreLayerCollision(a, b);
}

uint32_t Physics::layerCollisionMask(int layer) {
    if (PhysicsWorld* p = currentPhysics()) return p->layerCollisionMask(layer);
    // Matches a fresh matrix: layer 5 gives all 32 bits, layer 32 gives 0.
    return layer >= 0 && layer < 32 ? kAllLayers : 0;
}

void Physics::resetLayerCollisions() {
    // Without physics there is nothing to reset, since a new matrix starts with all pairs
    // colliding.
    if (PhysicsWorld* p = currentPhysics()) p->resetLayerCollisions();
}

void Physics::syncTransforms() {
    if (PhysicsWorld* p = currentPhysics()) p->syncTransforms();
}

Vector3 Physics::gravity() {
    PhysicsWorld* p = currentPhysics();
    // The same value the PhysicsWorld constructor sets.
    return p ? p->gravity() : Vector3(0, -9.81f, 0);
}

void Physics::setGravity(const Vector3& g) {
    if (World* w = World::currentOrNull()) PhysicsWorld::of(*w).setGravity(g);
}

}  // namespace engine
