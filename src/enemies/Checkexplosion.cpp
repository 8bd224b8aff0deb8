#include "enemies/Checkexplosion.h"

#include "platform/anim/Animator.h"
#include "player/playercontroller.h"

namespace {
// The blast's own moment to go off, after it is switched on.
constexpr double kCheckDelay = 0.01;
constexpr float kBlastRadius = 11;
constexpr float kBlastDamage = 30;
}  // namespace

ENGINE_CLASS_TABLE(Checkexplosion, b.field("dist", &Checkexplosion::dist).op("CheckPlayer", &Checkexplosion::CheckPlayer))

void Checkexplosion::onEnable() { invoke("CheckPlayer", kCheckDelay); }

void Checkexplosion::CheckPlayer() {
    playercontroller* body = playercontroller::Obj.get();
    if (!body) return;
    dist = engine::math::distance(transform().position(), body->transform().position());
    // Once the kill camera runs, the mission is decided; nothing may shake it.
    if (dist >= kBlastRadius || body->Finalbulletnow) return;
    body->DamagePlayer(kBlastDamage);
    if (engine::Animator* camera = body->Playercamanim.get()) camera->setTrigger("Shake");
}
