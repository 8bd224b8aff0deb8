#include "platform/squad/SquadBullet.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/squad/SquadHitBox.h"

namespace engine {

namespace {
// A step past the shooter's own collider, so the next ray starts outside it.
constexpr float kPastOwnBody = 0.05f;
}  // namespace

ENGINE_CLASS_TABLE(SquadBullet, b.field("speed", &SquadBullet::speed)
                                    .field("range", &SquadBullet::range)
                                    .field("damage", &SquadBullet::damage)
                                    .field("force", &SquadBullet::force)
                                    .field("hitMask", &SquadBullet::hitMask)
                                    .field("shooter", &SquadBullet::shooter)
                                    .field("shooterRoot", &SquadBullet::shooterRoot)
                                    .op("InFlight", &SquadBullet::InFlight))

void SquadBullet::Launch(const Vector3& origin, const Vector3& direction) {
    const float length = glm::length(direction);
    flown_ = 0;
    if (!(length > math::kEpsilon) || !std::isfinite(length) || !math::isFinite(origin)) {
        inFlight_ = false;
        Retire();
        return;
    }
    direction_ = direction / length;
    transform().setPosition(origin);
    transform().setRotation(math::lookRotation(direction_));
    inFlight_ = true;
    setEnabled(true);
    if (!gameObject().activeSelf()) gameObject().setActive(true);
}

void SquadBullet::onDisable() { inFlight_ = false; }

void SquadBullet::Retire() {
    inFlight_ = false;
    // Switched off rather than its object: switching an object allocates,
    // and a firefight puts bullets away many times a second.
    setEnabled(false);
}

void SquadBullet::onFrame() {
    if (!inFlight_) return;
    const float want = std::max(0.f, speed) * float(world().deltaTime());
    const float stretch = std::min(want, std::max(0.f, range - flown_));
    if (!(stretch > 0)) {
        if (want > 0 || !(range > flown_)) Retire();
        return;
    }
    Vector3 from = transform().position();
    float left = stretch;
    PhysicsWorld& physics = PhysicsWorld::of(world());
    const GameObject* ownRoot = shooterRoot.get();
    // Twice at most: once more past the shooter's own body.
    for (int attempt = 0; attempt < 2; ++attempt) {
        RaycastHit hit;
        if (!physics.raycast(from, direction_, left, hitMask, hit)) break;
        Collider* c = hit.collider.get();
        const GameObject* hitRoot = c ? &c->transform().root().gameObject() : nullptr;
        if (ownRoot && hitRoot == ownRoot && attempt == 0) {
            const float skip = hit.distance + kPastOwnBody;
            from += direction_ * skip;
            left -= skip;
            if (!(left > 0)) break;
            continue;
        }
        flown_ += (stretch - left) + hit.distance;
        transform().setPosition(hit.point);
        OnHit(hit);
        Retire();
        return;
    }
    flown_ += stretch;
    transform().setPosition(transform().position() + direction_ * stretch);
    if (!(flown_ < range)) Retire();
}

void SquadBullet::OnHit(const RaycastHit& hit) {
    Collider* c = hit.collider.get();
    if (!c) return;
    if (SquadHitBox* box = c->gameObject().getComponent<SquadHitBox>()) HitSoldier(*box);
}

void SquadBullet::HitSoldier(SquadHitBox& box) { box.ApplyDamage(damage, force, direction_, shooter, false); }

}  // namespace engine
