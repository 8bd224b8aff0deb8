#include "platform/physics/Physics.h"

#include <array>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

std::array<uint32_t, 32>& matrix() {
    static std::array<uint32_t, 32> m = [] {
        std::array<uint32_t, 32> a;
        a.fill(Physics::kAllLayers);
        return a;
    }();
    return m;
}

bool validLayer(int layer) { return layer >= 0 && layer < 32; }

PhysicsWorld* currentPhysics() {
    World* w = World::currentOrNull();
    return w ? PhysicsWorld::find(*w) : nullptr;
}

}  // namespace

bool Physics::raycast(const Vector3& origin, const Vector3& direction, float range, uint32_t layerMask,
                      RaycastHit& hit) {
    PhysicsWorld* p = currentPhysics();
    return p && p->raycast(origin, direction, range, layerMask, hit);
}

std::vector<Collider*> Physics::overlapSphere(const Vector3& center, float radius, uint32_t layerMask) {
    PhysicsWorld* p = currentPhysics();
    return p ? p->overlapSphere(center, radius, layerMask) : std::vector<Collider*>{};
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    if (!validLayer(a) || !validLayer(b)) {
        Log::warning("layer collision {} / {} not changed: layers run from 0 to 31", a, b);
        return;
    }
    auto& m = matrix();
    uint32_t before = m[size_t(a)];
    if (ignore) {
        m[size_t(a)] &= ~(1u << b);
        m[size_t(b)] &= ~(1u << a);
    } else {
        m[size_t(a)] |= 1u << b;
        m[size_t(b)] |= 1u << a;
    }
    if (m[size_t(a)] != before)
        if (PhysicsWorld* p = currentPhysics()) p->refilterAll();
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
    if (!validLayer(a) || !validLayer(b)) return false;
    return !(matrix()[size_t(a)] & (1u << b));
}

uint32_t Physics::layerCollisionMask(int layer) { return validLayer(layer) ? matrix()[size_t(layer)] : 0; }

void Physics::resetLayerCollisions() {
    matrix().fill(kAllLayers);
    if (PhysicsWorld* p = currentPhysics()) p->refilterAll();
}

void Physics::syncTransforms() {
    if (PhysicsWorld* p = currentPhysics()) p->syncTransforms();
}

Vector3 Physics::gravity() {
    PhysicsWorld* p = currentPhysics();
    return p ? p->gravity() : Vector3(0, -9.81f, 0);
}

void Physics::setGravity(const Vector3& g) {
    if (World* w = World::currentOrNull()) PhysicsWorld::of(*w).setGravity(g);
}

}  // namespace engine
