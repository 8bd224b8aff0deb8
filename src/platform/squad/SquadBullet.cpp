/*
 * Moves a bullet along a straight line by casting a ray over each frame's stretch, and passes
 * damage to the hit box it meets. Launch fixes the direction and zeroes the distance flown,
 * onFrame advances both position and distance, and a hit or a used-up range ends in Retire. The
 * in-flight flag gates all movement, so a bullet put away stays still until it is launched again.
 */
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
#include "platform/squad/SquadRay.h"

namespace engine {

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
    // The negated comparison also catches a NaN length, and isfinite catches an infinite one, so
    // the division below yields a proper unit vector.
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

// Also covers a bullet disabled from outside in mid-flight: enabling it again does not resume the
// flight.
void SquadBullet::onDisable() { inFlight_ = false; }

void SquadBullet::Retire() {
    inFlight_ = false;
    // Switched off rather than its object: switching an object allocates,
    // and a firefight puts bullets away many times a second.
    setEnabled(false);
}

void SquadBullet::onFrame() {
    if (!inFlight_) return;
    // A negative speed counts as zero, so it never flies backwards. At speed 120 and a 0.02 s
    // frame it wants 2.4 units.
    const float want = std::max(0.f, speed) * float(world().deltaTime());
    // The last stretch is cut to what is left: with range 300 and 299 flown it covers 1 unit, not
    // 2.4.
    const float stretch = std::min(want, std::max(0.f, range - flown_));
    if (!(stretch > 0)) {
        // No stretch has two causes. A stopped clock or zero speed leaves the bullet hanging in
        // flight; a used-up range retires it.
        if (want > 0 || !(range > flown_)) Retire();
        return;
    }
    RaycastHit hit;
    if (raycastPastOwnBody(PhysicsWorld::of(world()), transform().position(), direction_, stretch, hitMask,
                           shooterRoot.get(), hit)) {
        flown_ += hit.distance;
        // Moved before OnHit, so an override finds the bullet at the point of impact and still in
        // flight.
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
    // Only the collider's own object is searched, so a collider without a hit box there just stops
    // the bullet.
    if (SquadHitBox* box = c->gameObject().getComponent<SquadHitBox>()) HitSoldier(*box);
}

void SquadBullet::HitSoldier(SquadHitBox& box) { box.ApplyDamage(damage, force, direction_, shooter, false); }

}  // namespace engine
