#pragma once
// A thrown grenade: it flies the arc that brings it down on the aimed point
// after the throw's flight time, stops where that arc first meets
// `groundMask`, and goes off `fuseTime` seconds after the throw, wherever it
// is by then. The detonation hurts every soldier with a hit box within
// `radius`, less towards the rim, once each however many of its boxes are
// inside.
//
// Who may be hurt is the game's call (friendly fire or none): Affects() is
// virtual and says yes to everyone here. OnDetonate() is where a game shows
// its explosion.

#include <cstdint>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class SquadHealth;

class SquadGrenade : public Component {
    ENGINE_COMPONENT(SquadGrenade, Component)
public:
    // Seconds from the throw.
    float fuseTime = 3;
    float radius = 6;
    // At the centre; at the rim it is `damage` × (1 − `falloff`).
    float damage = 80;
    float falloff = 0.5f;
    uint32_t groundMask = 0xFFFFFFFFu;
    uint32_t damageMask = 0xFFFFFFFFu;

    // Handed on to the damage; the thrower's body is flown out of, not landed on.
    Ref<Component> thrower;
    Ref<GameObject> throwerRoot;

    // The start velocity that lands a throw from `from` on `to` after
    // `flightTime` seconds under `gravity`.
    static Vector3 LaunchVelocity(const Vector3& from, const Vector3& to, float flightTime, const Vector3& gravity);
    // Thrown from `from` to land on `to` after `flightTime` seconds (at
    // least a frame's worth); false, and back to its pool, when any of them
    // is not a number.
    bool Throw(const Vector3& from, const Vector3& to, float flightTime);
    // Goes off now, where it is.
    void Detonate();

    bool InFlight() const { return live_ && !landed_; }
    bool Landed() const { return landed_; }
    bool Live() const { return live_; }

    void onDisable() override;
    void onFrame() override;

protected:
    // Whether the blast hurts this soldier; everyone, here.
    virtual bool Affects(SquadHealth& health);
    // After the damage, before it goes back to its pool.
    virtual void OnDetonate() {}

private:
    Vector3 from_{0};
    Vector3 velocity_{0};
    Vector3 gravity_{0};
    double thrownAt_ = 0;
    bool live_ = false;
    bool landed_ = false;
    // Soldiers already hurt by this blast, and how near: kept between blasts
    // so a detonation in a long fight allocates nothing once it has grown.
    struct Victim {
        SquadHealth* health;
        float distance;
    };
    std::vector<Victim> victims_;
};

}  // namespace engine
