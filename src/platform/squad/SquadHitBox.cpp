#include "platform/squad/SquadHitBox.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/squad/SquadController.h"
#include "platform/squad/SquadHealth.h"

namespace engine {

// Only the one-argument entry can be called by name: a call by name carries
// one argument at most.
ENGINE_CLASS_TABLE(SquadHitBox, b.field("bodyPart", &SquadHitBox::bodyPart)
                                    .field("damageMultiplier", &SquadHitBox::damageMultiplier)
                                    .field("health", &SquadHitBox::health)
                                    .field("body", &SquadHitBox::body)
                                    .op("ApplyDamage", static_cast<void (SquadHitBox::*)(float)>(&SquadHitBox::ApplyDamage))
                                    .op("IsHeadShot", &SquadHitBox::IsHeadShot))

void SquadHitBox::onCreate() {
    if (!health) health = gameObject().getComponentInParent<SquadHealth>();
    if (!body) body = getComponent<Rigidbody>();
}

float SquadHitBox::take(float damage) {
    const float amount = damage * damageMultiplier;
    if (!std::isfinite(amount) || amount < 0) {
        Log::warning("squad hit box on \"{}\": damage {} × {} refused", gameObject().name(), damage, damageMultiplier);
        return std::numeric_limits<float>::quiet_NaN();
    }
    lastDamage_ = amount;
    lastDamageTime_ = world().time();
    return amount;
}

void SquadHitBox::ApplyDamage(float damage, float force, const Vector3& direction, Ref<Component> shooter,
                              bool isShotByPlayer) {
    const float amount = take(damage);
    if (std::isnan(amount)) return;
    const Vector3 impulse = direction * force;
    // A part without a body of its own has nothing to push. The scene's
    // controller keeps the push for the next frame; a routine would do as
    // well but costs an allocation, which a soldier under steady fire would
    // pay every hit, so it is left to scenes without a controller.
    if (Rigidbody* rb = body.get(); rb && math::isFinite(impulse) && glm::dot(impulse, impulse) > 0) {
        SquadController* squads = SquadController::of(world());
        if (squads && squads->isActiveAndEnabled()) squads->pushNextFrame(*rb, impulse);
        else startRoutine(pushNextFrame(impulse));
    }
    if (SquadHealth* h = health.get()) h->Damage(amount, true, shooter, isShotByPlayer);
}

void SquadHitBox::ApplyDamage(float damage) {
    const float amount = take(damage);
    if (std::isnan(amount)) return;
    if (SquadHealth* h = health.get()) h->Damage(amount, false, {}, false);
}

Routine SquadHitBox::pushNextFrame(Vector3 impulse) {
    co_await NextFrame();
    if (Rigidbody* rb = body.get()) rb->addForce(impulse, ForceMode::Impulse);
}

}  // namespace engine
