#pragma once
// A bullet of the squad gun: it flies at `speed` and, every frame, casts a
// ray over the stretch it covers that frame, so a fast bullet never passes
// through a thin wall between two frames. What it meets first on `hitMask`
// stops it: a hit box takes its damage (times the part's multiplier); cover
// just stops it. Then it goes back to its pool (its object is deactivated),
// and so does a bullet that flew `range` without meeting anything.
//
// OnHit() is virtual: a game whose bullets hurt its player, or spare a side,
// overrides it and calls HitSoldier() for the package's part.

#include <cstdint>

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

struct RaycastHit;
class SquadHitBox;

class SquadBullet : public Component {
    ENGINE_COMPONENT(SquadBullet, Component)
public:
    // Units a second, and the farthest it flies.
    float speed = 120;
    float range = 300;
    float damage = 5;
    // The push given to the part it hits, along its flight.
    float force = 10;
    uint32_t hitMask = 0xFFFFFFFFu;

    // Who fired: handed on to the damage; and the shooter's own body, which
    // the bullet flies out of without hitting.
    Ref<Component> shooter;
    Ref<GameObject> shooterRoot;

    // Sends it on its way from `origin` along `direction` (made unit). A
    // direction of no length or not a number sends it nowhere: it goes back
    // to its pool at once.
    void Launch(const Vector3& origin, const Vector3& direction);
    bool InFlight() const { return inFlight_; }
    float distanceFlown() const { return flown_; }

    void onDisable() override;
    void onFrame() override;

protected:
    // The first thing it met. The default gives a hit box its damage.
    virtual void OnHit(const RaycastHit& hit);
    // The package's part of a hit on a soldier: the damage entry with the
    // bullet's damage, force, flight direction and shooter.
    void HitSoldier(SquadHitBox& box);
    // Back to the pool.
    void Retire();

private:
    Vector3 direction_{0, 0, 1};
    float flown_ = 0;
    bool inFlight_ = false;
};

}  // namespace engine
