#include "platform/squad/SquadGrenade.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/squad/SquadHealth.h"
#include "platform/squad/SquadHitBox.h"

namespace engine {

namespace {
// Resting a hair above what it landed on keeps it out of the floor's collider.
constexpr float kAboveGround = 0.02f;
// A throw shorter than this is still a throw: no division by almost nothing.
constexpr float kShortestFlight = 0.05f;
}  // namespace

ENGINE_CLASS_TABLE(SquadGrenade, b.field("fuseTime", &SquadGrenade::fuseTime)
                                     .field("radius", &SquadGrenade::radius)
                                     .field("damage", &SquadGrenade::damage)
                                     .field("falloff", &SquadGrenade::falloff)
                                     .field("groundMask", &SquadGrenade::groundMask)
                                     .field("damageMask", &SquadGrenade::damageMask)
                                     .field("thrower", &SquadGrenade::thrower)
                                     .field("throwerRoot", &SquadGrenade::throwerRoot)
                                     .op("Detonate", &SquadGrenade::Detonate)
                                     .op("InFlight", &SquadGrenade::InFlight)
                                     .op("Landed", &SquadGrenade::Landed))

Vector3 SquadGrenade::LaunchVelocity(const Vector3& from, const Vector3& to, float flightTime, const Vector3& gravity) {
    const float t = std::max(flightTime, kShortestFlight);
    // to = from + v·t + ½·g·t²
    return (to - from) / t - gravity * (0.5f * t);
}

bool SquadGrenade::Throw(const Vector3& from, const Vector3& to, float flightTime) {
    if (!math::isFinite(from) || !math::isFinite(to) || !std::isfinite(flightTime)) {
        Log::warning("grenade \"{}\": a throw that is not a number refused", gameObject().name());
        live_ = landed_ = false;
        setEnabled(false);
        return false;
    }
    gravity_ = PhysicsWorld::of(world()).gravity();
    from_ = from;
    velocity_ = LaunchVelocity(from, to, flightTime, gravity_);
    thrownAt_ = world().time();
    live_ = true;
    landed_ = false;
    transform().setPosition(from);
    setEnabled(true);
    if (!gameObject().activeSelf()) gameObject().setActive(true);
    return true;
}

void SquadGrenade::onDisable() { live_ = false; }

void SquadGrenade::onFrame() {
    if (!live_) return;
    const float t = float(world().time() - thrownAt_);
    if (!landed_) {
        // The arc read off the clock rather than summed frame by frame, so it
        // comes down where it was aimed at whatever the frame rate.
        const Vector3 was = transform().position();
        const Vector3 now = from_ + velocity_ * t + gravity_ * (0.5f * t * t);
        const Vector3 way = now - was;
        const float length = glm::length(way);
        RaycastHit hit;
        bool stopped = false;
        if (length > math::kEpsilon) {
            PhysicsWorld& physics = PhysicsWorld::of(world());
            if (physics.raycast(was, way, length, groundMask, hit)) {
                const Collider* c = hit.collider.get();
                const GameObject* root = c ? &c->transform().root().gameObject() : nullptr;
                stopped = !root || root != throwerRoot.get();
            }
        }
        if (stopped) {
            landed_ = true;
            transform().setPosition(hit.point + hit.normal * kAboveGround);
        } else {
            transform().setPosition(now);
        }
    }
    if (t >= fuseTime) Detonate();
}

bool SquadGrenade::Affects(SquadHealth& /*health*/) { return true; }

void SquadGrenade::Detonate() {
    if (!live_) return;
    live_ = false;
    const Vector3 centre = transform().position();
    const float r = std::max(0.f, radius);
    victims_.clear();
    if (r > 0) {
        for (Collider* c : PhysicsWorld::of(world()).overlapSphere(centre, r, damageMask)) {
            SquadHitBox* box = c ? c->gameObject().getComponent<SquadHitBox>() : nullptr;
            SquadHealth* health = box ? box->health.get() : nullptr;
            if (!health || health->IsDead()) continue;
            const float d = glm::distance(centre, c->transform().position());
            auto at = std::find_if(victims_.begin(), victims_.end(), [&](const Victim& v) { return v.health == health; });
            if (at == victims_.end()) victims_.push_back({health, d});
            else at->distance = std::min(at->distance, d);
        }
    }
    const float edge = std::clamp(falloff, 0.f, 1.f);
    for (const Victim& v : victims_) {
        // A death here destroys nothing before the end of the frame, so every
        // health gathered above is still there to be asked.
        if (v.health->IsDead() || !Affects(*v.health)) continue;
        const float amount = std::max(0.f, damage) * (1 - edge * std::clamp(v.distance / r, 0.f, 1.f));
        v.health->Damage(amount, false, thrower, false);
    }
    victims_.clear();
    OnDetonate();
    // Back to the pool: the component off, its object left on (see SquadBullet).
    setEnabled(false);
}

}  // namespace engine
