#pragma once
// A soldier's health: shields take damage before health and come back on
// their own after a quiet spell; a hard enough hit may stagger it; at zero
// the death sequence runs once. Everything here goes by the game clock, so a
// paused game regenerates nothing.
//
// Damage() is the one entry of every hit and is virtual: a game with rules
// of its own about kills overrides it and builds on absorb(), reactToHit()
// and Die(), which keep the package's part of a hit in one place each.

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

namespace engine {

class Animator;
class Collider;
class NavMeshAgent;
class Rigidbody;
class SquadBrain;
class SquadTarget;

class SquadHealth : public Component {
    ENGINE_COMPONENT(SquadHealth, Component)
public:
    float health = 100;
    float shields = 25;
    float maxShields = 25;
    // Shield points a second, once `shieldRegenDelay` seconds passed without damage.
    float shieldRegenRate = 10;
    float shieldRegenDelay = 5;
    // A hit of at least this much staggers with these odds, never twice
    // within `staggerInterval` seconds.
    float staggerThreshold = 1;
    float staggerChance = 0.5f;
    float staggerInterval = 1;
    // With a death animation the animator keeps running after the death;
    // without one it stops and the rag-doll alone brings the body down.
    bool playsDeathAnimation = false;
    // A body that is not coming back is removed this long after the death
    // (and its brain at once); one that is kept waits for Revive.
    bool destroyBodyOnDeath = true;
    float bodyRemovalDelay = 10;

    // What the death switches over. Empty lists are filled when created from
    // the hit boxes below this object (their colliders, their rigid bodies).
    std::vector<Ref<Rigidbody>> ragdollBodies;
    std::vector<Ref<Collider>> hitColliders;
    Ref<Animator> animator;
    // This soldier's SquadAimRotation and SquadGun, found below this object
    // when created if not set.
    Ref<Component> aim;
    Ref<Component> gun;
    Ref<NavMeshAgent> agent;
    // Found on this object when created if not set.
    Ref<SquadBrain> brain;
    Ref<SquadTarget> target;

    // Every hit: `shooter` is whoever fired (the game's own component), or
    // empty. Damage that is negative or not a number is refused.
    virtual void Damage(float damage, bool isShot, Ref<Component> shooter, bool isShotByPlayer);

    // The death sequence; once per life.
    void Die();
    // Back from the dead with `newHealth` (team play): everything the death
    // switched over is switched back, shields full.
    void Revive(float newHealth);
    bool IsDead() const { return dead_; }
    // Game-clock time of the last damage taken; minus infinity before any.
    double lastDamageTime() const { return lastDamageTime_; }

    void onCreate() override;
    void onFrame() override;

protected:
    // Shields first, then health; true when the damage was taken.
    bool absorb(float damage);
    // Alert all round and maybe stagger, as a hit of `damage` does.
    void reactToHit(float damage);

private:
    bool dead_ = false;
    double lastDamageTime_ = -1e300;
    double lastStaggerTime_ = -1e300;
};

}  // namespace engine
