#pragma once
// A civilian walking its loop of way-points among the enemies. Shooting one
// is never right: the first shot turns it into a rag-doll and, a moment
// later, fails the mission. Sits on the civilian's root (tagged "civilian");
// the shot resolution finds it there.

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

class CivilianController : public engine::Component {
    ENGINE_COMPONENT(CivilianController, engine::Component)
public:
    // The rag-doll: every body in the civilian's hierarchy, collected when it first runs.
    std::vector<engine::Ref<engine::Rigidbody>> AllRigidbody;
    // Line of the killing shot.
    engine::Vector3 dir{0};
    engine::Ref<engine::Animator> animator;  // may be absent
    engine::Ref<engine::NavMeshAgent> navi;  // else the root's own agent
    // The loop, in order; at least one.
    std::vector<engine::Ref<engine::GameObject>> destinationNodes;
    bool isdie = false;
    // The way-point currently walked to.
    int Index = 0;

    void onFirstRun() override;
    void onFrame() override;

    void ApplDamage(engine::Vector3 direction);

private:
    engine::Routine die();
    bool warnedNoLoop_ = false;
};
