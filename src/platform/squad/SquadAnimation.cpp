/*
 * Feeds the Animator each frame from the state of the soldier's other components. onCreate looks
 * up the components left unset and turns the parameter names into ids; onFrame then reads through
 * those references, and an empty one counts as standing still, not firing, not in cover or not
 * dead. Death takes over from the rest: onFrame writes the dead flag and stops there.
 */
#include "platform/squad/SquadAnimation.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/squad/SquadBrain.h"
#include "platform/squad/SquadCoverFinder.h"
#include "platform/squad/SquadCoverPoint.h"
#include "platform/squad/SquadGun.h"
#include "platform/squad/SquadHealth.h"

namespace engine {

ENGINE_CLASS_TABLE(SquadAnimation, b.field("speedParameter", &SquadAnimation::speedParameter)
                                       .field("firingParameter", &SquadAnimation::firingParameter)
                                       .field("crouchParameter", &SquadAnimation::crouchParameter)
                                       .field("deadParameter", &SquadAnimation::deadParameter)
                                       .field("speedDampTime", &SquadAnimation::speedDampTime)
                                       .field("inCoverDistance", &SquadAnimation::inCoverDistance)
                                       .field("animator", &SquadAnimation::animator)
                                       .field("agent", &SquadAnimation::agent)
                                       .field("brain", &SquadAnimation::brain)
                                       .field("gun", &SquadAnimation::gun)
                                       .field("health", &SquadAnimation::health)
                                       .op("PlayDeathAnimation", &SquadAnimation::PlayDeathAnimation)
                                       .op("InCover", &SquadAnimation::InCover))

void SquadAnimation::onCreate() {
    if (!animator) animator = gameObject().getComponentInChildren<Animator>(true);
    if (!agent) agent = gameObject().getComponentInParent<NavMeshAgent>();
    if (!brain) brain = gameObject().getComponentInParent<SquadBrain>();
    if (!gun) gun = gameObject().getComponentInChildren<SquadGun>(true);
    if (!health) health = gameObject().getComponentInParent<SquadHealth>();
    auto id = [](const std::string& name) { return name.empty() ? -1 : Animator::parameterId(name); };
    speedId_ = id(speedParameter);
    firingId_ = id(firingParameter);
    crouchId_ = id(crouchParameter);
    deadId_ = id(deadParameter);
}

void SquadAnimation::setBool(int id, bool value) {
    if (Animator* a = animator.get(); a && id >= 0) a->setBool(id, value);
}

// Goes from the brain to its cover finder to the point that finder holds; a gap anywhere in that
// chain means not in cover. Height is ignored: 0.6 off along both x and z is about 0.85, which
// counts with inCoverDistance at 1 on whatever floor.
bool SquadAnimation::InCover() const {
    const SquadBrain* b = brain.get();
    const SquadCoverFinder* finder = b ? b->coverFinder.get() : nullptr;
    const SquadCoverPoint* cover = finder ? finder->current() : nullptr;
    if (!cover) return false;
    const Vector3 here = transform().position(), there = cover->transform().position();
    return std::hypot(here.x - there.x, here.z - there.z) <= inCoverDistance;
}

void SquadAnimation::onFrame() {
    Animator* a = animator.get();
    if (!a) return;
    const SquadHealth* h = health.get();
    const bool dead = h && h->IsDead();
    setBool(deadId_, dead);
    // Firing and crouch keep their last values from here on, which is why PlayDeathAnimation
    // clears them itself.
    if (dead) return;
    const NavMeshAgent* walker = agent.get();
    const Vector3 v = walker && walker->isActiveAndEnabled() ? walker->velocity() : Vector3{0};
    if (speedId_ >= 0) a->setFloat(speedId_, std::hypot(v.x, v.z), speedDampTime, float(world().deltaTime()));
    const SquadGun* g = gun.get();
    setBool(firingId_, g && g->isActiveAndEnabled() && g->IsFiring());
    setBool(crouchId_, InCover());
}

// Sets the flag without asking the health. The next onFrame writes it again from IsDead, so the
// health must report the death by then for the fall to last.
void SquadAnimation::PlayDeathAnimation() {
    setBool(deadId_, true);
    setBool(firingId_, false);
    setBool(crouchId_, false);
}

}  // namespace engine
