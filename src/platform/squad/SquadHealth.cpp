/*
 * Takes damage out of a soldier's shields and health, and switches its parts between living and
 * dead. Damage runs absorb first, then either reactToHit or Die depending on the health left. The
 * dead_ flag gates this path: while it is set, hits, shield regeneration and a second Die do
 * nothing, and Revive clears it. absorb stamps lastDamageTime_, which onFrame reads to decide when
 * shields may grow again.
 */
#include "platform/squad/SquadHealth.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/squad/SquadAimRotation.h"
#include "platform/squad/SquadBrain.h"
#include "platform/squad/SquadGun.h"
#include "platform/squad/SquadHitBox.h"
#include "platform/squad/SquadTarget.h"

namespace engine {

// Damage is not among the operations here: it takes four arguments, and a call by name carries one
// at most.
ENGINE_CLASS_TABLE(SquadHealth, b.field("health", &SquadHealth::health)
                                    .field("shields", &SquadHealth::shields)
                                    .field("maxShields", &SquadHealth::maxShields)
                                    .field("shieldRegenRate", &SquadHealth::shieldRegenRate)
                                    .field("shieldRegenDelay", &SquadHealth::shieldRegenDelay)
                                    .field("staggerThreshold", &SquadHealth::staggerThreshold)
                                    .field("staggerChance", &SquadHealth::staggerChance)
                                    .field("staggerInterval", &SquadHealth::staggerInterval)
                                    .field("playsDeathAnimation", &SquadHealth::playsDeathAnimation)
                                    .field("destroyBodyOnDeath", &SquadHealth::destroyBodyOnDeath)
                                    .field("bodyRemovalDelay", &SquadHealth::bodyRemovalDelay)
                                    .field("ragdollBodies", &SquadHealth::ragdollBodies)
                                    .field("hitColliders", &SquadHealth::hitColliders)
                                    .field("animator", &SquadHealth::animator)
                                    .field("aim", &SquadHealth::aim)
                                    .field("gun", &SquadHealth::gun)
                                    .field("agent", &SquadHealth::agent)
                                    .field("brain", &SquadHealth::brain)
                                    .field("target", &SquadHealth::target)
                                    .op("Die", &SquadHealth::Die)
                                    .op("Revive", &SquadHealth::Revive)
                                    .op("IsDead", &SquadHealth::IsDead))

void SquadHealth::onCreate() {
    if (!brain) brain = getComponent<SquadBrain>();
    if (!target) target = getComponent<SquadTarget>();
    // The package's own aim and gun, wherever they sit on the body; a game
    // that wires its own sets these itself.
    if (!aim) aim = gameObject().getComponentInChildren<SquadAimRotation>(true);
    if (!gun) gun = gameObject().getComponentInChildren<SquadGun>(true);
    if (hitColliders.empty() || ragdollBodies.empty()) {
        // Both answers are taken before the loop. Asking again inside it would find the list no
        // longer empty after the first box and skip the rest.
        const bool colliders = hitColliders.empty(), bodies = ragdollBodies.empty();
        for (SquadHitBox* box : gameObject().getComponentsInChildren<SquadHitBox>(true)) {
            if (colliders)
                for (Collider* c : box->gameObject().getComponents<Collider>()) hitColliders.emplace_back(c);
            if (bodies)
                if (Rigidbody* rb = box->gameObject().getComponent<Rigidbody>()) ragdollBodies.emplace_back(rb);
        }
    }
}

void SquadHealth::onFrame() {
    // The negated comparison also stops here when either shield value is NaN.
    if (dead_ || !(shields < maxShields)) return;
    if (world().time() - lastDamageTime_ < double(shieldRegenDelay)) return;
    // The minimum keeps the last step from overshooting: 24.9 shields at 10 a second over a 0.02 s
    // frame would be 25.1 and become 25.
    shields = std::min(maxShields, shields + shieldRegenRate * float(world().deltaTime()));
}

bool SquadHealth::absorb(float damage) {
    if (!std::isfinite(damage) || damage < 0) {
        Log::warning("squad health on \"{}\": damage {} refused", gameObject().name(), damage);
        return false;
    }
    // A hit of zero damage gets this far too, so it restarts the regeneration delay.
    lastDamageTime_ = world().time();
    // With 25 shields a hit of 40 takes 25 from them and 15 from health. The inner maximum keeps
    // the upper bound of the clamp from falling below its lower one, which std::clamp does not
    // allow.
    const float onShields = std::clamp(damage, 0.f, std::max(shields, 0.f));
    shields -= onShields;
    health -= damage - onShields;
    return true;
}

void SquadHealth::reactToHit(float damage) {
    SquadBrain* b = brain.get();
    if (b) b->BecomeAware();
    const double now = world().time();
    // The threshold is held against the whole hit, including what the shields took. The start
    // value of lastStaggerTime_ lies so far back that the first hit passes the interval test.
    if (!(damage >= staggerThreshold) || now - lastStaggerTime_ < double(staggerInterval)) return;
    // The game's one generator is drawn only when the odds are a real choice.
    const bool staggers = staggerChance >= 1 || (staggerChance > 0 && Random::value() < staggerChance);
    if (!staggers) return;
    // Stamped only when a stagger happens, so a lost roll does not hold back the next hit.
    lastStaggerTime_ = now;
    gameObject().sendMessage("OnAIStagger");
    // A brain on this same object is left to the message above; one on another object is called
    // directly.
    if (b && &b->gameObject() != &gameObject()) b->OnAIStagger();
}

void SquadHealth::Damage(float damage, bool /*isShot*/, Ref<Component> /*shooter*/, bool /*isShotByPlayer*/) {
    // Hits on a dead body end before absorb, so they change neither health nor the last damage
    // time.
    if (dead_ || !absorb(damage)) return;
    if (health > 0) reactToHit(damage);
    else Die();
}

void SquadHealth::Die() {
    if (dead_) return;
    // Set before any message goes out, so a handler that calls Die or Damage again returns at
    // once.
    dead_ = true;
    // A direct call to Die may find health left, which drops to 0; a killing hit of 15 on 10
    // health leaves it at -5.
    health = std::min(health, 0.f);
    if (SquadTarget* t = target.get()) t->alive = false;
    // Bodies that are no longer kinematic answer to forces, which the push a hit box delivers on
    // the next frame depends on.
    for (const Ref<Rigidbody>& rb : ragdollBodies)
        if (rb) rb->isKinematic = false;
    for (const Ref<Collider>& c : hitColliders)
        if (c) c->setEnabled(true);
    if (Animator* a = animator.get(); a && !playsDeathAnimation) a->setEnabled(false);
    gameObject().sendMessage("PlayDeathAnimation");
    if (Component* g = gun.get()) g->setEnabled(false);
    if (Component* a = aim.get()) a->setEnabled(false);
    if (NavMeshAgent* n = agent.get()) n->setEnabled(false);
    // Sent once gun, aim and agent are off, so handlers see a soldier that has already stopped
    // acting.
    gameObject().sendMessage("OnAIDeath");
    SquadBrain* b = brain.get();
    if (b && &b->gameObject() != &gameObject()) b->OnAIDeath();
    if (destroyBodyOnDeath) {
        // The brain goes without a delay while the body stays for bodyRemovalDelay seconds; a
        // negative delay counts as zero.
        if (b) world().destroy(*b);
        world().destroy(gameObject(), std::max(0.0, double(bodyRemovalDelay)));
    }
}

void SquadHealth::Revive(float newHealth) {
    // Zero is refused as well, since it would make a soldier that counts as living with no health.
    if (!std::isfinite(newHealth) || newHealth <= 0) {
        Log::warning("squad health on \"{}\": revived with {} health refused", gameObject().name(), newHealth);
        return;
    }
    dead_ = false;
    health = newHealth;
    shields = maxShields;
    // Back to the start values, so the first hit of the new life can stagger however recent the
    // last stagger was.
    lastDamageTime_ = lastStaggerTime_ = -1e300;
    if (SquadTarget* t = target.get()) t->alive = true;
    for (const Ref<Rigidbody>& rb : ragdollBodies)
        if (rb) rb->isKinematic = true;
    for (const Ref<Collider>& c : hitColliders)
        if (c) c->setEnabled(true);
    if (Animator* a = animator.get()) a->setEnabled(true);
    if (Component* g = gun.get()) g->setEnabled(true);
    if (Component* a = aim.get()) a->setEnabled(true);
    if (NavMeshAgent* n = agent.get()) n->setEnabled(true);
    // Die leaves this component enabled, so this matters when something else switched it off.
    setEnabled(true);
}

}  // namespace engine
