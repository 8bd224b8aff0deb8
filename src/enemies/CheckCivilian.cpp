/*
 * Shows a fixed "Civilian" label in the HUD text and, through ApplyDamage, starts a routine that
 * pushes the body.
 */
#include "enemies/CheckCivilian.h"

#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

ENGINE_CLASS_TABLE(CheckCivilian, b.field("myRigidBody", &CheckCivilian::myRigidBody)
                                      .op("showNotToKillAI", &CheckCivilian::showNotToKillAI))

void CheckCivilian::onCreate() {
    if (!myRigidBody) myRigidBody = getComponent<engine::Rigidbody>();
}

void CheckCivilian::showNotToKillAI() {
    UIcontrol* ui = UIcontrol::Obj.get();
    if (ui && ui->AiRandomIndex) ui->AiRandomIndex->setText("Civilian");
}

void CheckCivilian::ApplyDamage(float force, engine::Vector3 direction) { startRoutine(Damage(force, direction), "Damage"); }

// Both arguments are taken by value, so they outlive the caller while the routine waits. The body
// is fetched after the wait, and a null one is skipped.
engine::Routine CheckCivilian::Damage(float force, engine::Vector3 direction) {
    co_await engine::NextFrame{};
    if (engine::Rigidbody* body = myRigidBody.get()) {
        // The length of direction scales the push: force 10 with length 2 gives an impulse of 20.
        body->addForce(force * direction, engine::ForceMode::Impulse);
        engine::Log::info(">>>add forece...");
    }
}
