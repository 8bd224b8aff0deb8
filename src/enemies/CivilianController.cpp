#include "enemies/CivilianController.h"

#include <cmath>

#include "mission/UIcontrol.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Close enough to a way-point to turn towards the next one.
constexpr float kArrivalDistance = 5;
// The rag-doll gets a frame or so to go limp before the shot pushes it.
constexpr double kPushDelay = 0.1;
// Long enough for the player to see what he has done.
constexpr double kFailDelay = 1.0;
// "You killed civilian!"
constexpr int kCivilianKilledReason = 4;
}  // namespace

ENGINE_CLASS_TABLE(CivilianController, b.field("AllRigidbody", &CivilianController::AllRigidbody)
                                           .field("dir", &CivilianController::dir)
                                           .field("animator", &CivilianController::animator)
                                           .field("navi", &CivilianController::navi)
                                           .field("destinationNodes", &CivilianController::destinationNodes)
                                           .field("isdie", &CivilianController::isdie)
                                           .field("Index", &CivilianController::Index)
                                           .op("ApplDamage", &CivilianController::ApplDamage))

void CivilianController::onFirstRun() {
    // The shot resolution recognises a civilian by the tag of the hit part's
    // root, so the civilian must be a root of its own, wherever the level put it.
    transform().setParent(nullptr, true);

    AllRigidbody.clear();
    for (engine::Rigidbody* body : gameObject().getComponentsInChildren<engine::Rigidbody>(true))
        AllRigidbody.emplace_back(body);
    if (!navi) navi = getComponent<engine::NavMeshAgent>();
    if (engine::Animator* a = animator.get()) a->setTrigger("Walk");
}

void CivilianController::onFrame() {
    engine::NavMeshAgent* agent = navi.get();
    if (isdie || !agent) return;
    if (destinationNodes.empty()) {
        if (!warnedNoLoop_) engine::Log::error("civilian {} has no way-points; it stands still", gameObject().name());
        warnedNoLoop_ = true;
        return;
    }
    if (Index < 0 || Index >= int(destinationNodes.size())) Index = 0;

    engine::GameObject* node = destinationNodes[size_t(Index)].get();
    if (node && engine::math::distance(transform().position(), node->transform().position()) < kArrivalDistance) {
        Index = (Index + 1) % int(destinationNodes.size());
        node = destinationNodes[size_t(Index)].get();
    }
    // A way-point removed from the level is passed over on the next frame.
    if (!node) {
        Index = (Index + 1) % int(destinationNodes.size());
        return;
    }
    agent->SetDestination(node->transform().position());
}

void CivilianController::ApplDamage(engine::Vector3 direction) {
    // A rag-doll shot again is already dead: the mission is failing once,
    // and the cry and the push belong to the first shot.
    if (isdie) return;
    dir = engine::math::isFinite(direction) ? direction : engine::Vector3(0);
    isdie = true;
    if (engine::NavMeshAgent* agent = navi.get()) agent->setEnabled(false);

    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->CivilianHurtSound();
    if (engine::Animator* a = animator.get()) a->setEnabled(false);
    for (const auto& body : AllRigidbody)
        if (body) body->isKinematic = false;
    startRoutine(die(), "die");
}

engine::Routine CivilianController::die() {
    co_await engine::WaitSeconds(kPushDelay);
    const float length = engine::math::magnitude(dir);
    const engine::Vector3 push = length > 1e-6f ? dir / length : engine::Vector3(0);
    for (const auto& body : AllRigidbody)
        if (body) body->addForce(push, engine::ForceMode::Impulse);
    co_await engine::WaitSeconds(kFailDelay);
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->ShowLevelFailMessage(kCivilianKilledReason);
}
