/*
 * Turns an agent's destination requests into targets for the world's crowd and answers questions
 * about the path. Enabling attaches the agent to its world's NavMesh, which is reached through
 * nav_ until the agent detaches. SetDestination checks and snaps the target, records it in the
 * agent's flags, then has the mesh send it on. The queries combine those flags with the live crowd
 * agent at crowdIndex_, so that index must be checked before the crowd is asked.
 */
#include "platform/nav/NavMeshAgent.h"

#include <recastnavigation/DetourCrowd.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"

namespace engine {

// The same destination asked again (civilians and hiding soldiers ask every
// frame) keeps the plan instead of starting it over.
static constexpr float kSameDestination = 0.05f;

ENGINE_CLASS_TABLE(NavMeshAgent, b.field("speed", &NavMeshAgent::speed)
                                     .field("angularSpeed", &NavMeshAgent::angularSpeed)
                                     .field("acceleration", &NavMeshAgent::acceleration)
                                     .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
                                     .field("radius", &NavMeshAgent::radius)
                                     .field("height", &NavMeshAgent::height)
                                     .field("isStopped", &NavMeshAgent::isStopped)
                                     .field("updateRotation", &NavMeshAgent::updateRotation)
                                     .op("SetDestination", &NavMeshAgent::SetDestination)
                                     .op("Warp", &NavMeshAgent::Warp)
                                     .op("Stop", &NavMeshAgent::Stop)
                                     .op("Resume", &NavMeshAgent::Resume)
                                     .op("ResetPath", &NavMeshAgent::ResetPath))

void NavMeshAgent::onEnable() {
    warnedDisabled_ = false;
    // The world's mesh lives as long as the world, which outlives this
    // component; the pointer is dropped when the agent detaches.
    NavMesh::of(world()).attach(*this);
}

// Detaches first, then clears the flags, so a destination does not survive disabling and must be
// set again after enabling.
void NavMeshAgent::onDisable() {
    if (nav_) nav_->detach(*this);
    hasDestination_ = arrived_ = targetOnMesh_ = targetSent_ = partial_ = failed_ = hasPathEnd_ = false;
}

void NavMeshAgent::onDestroy() {
    if (nav_) nav_->detach(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!math::isFinite(target)) {
        Log::warning("navigation agent on \"{}\": destination ({}, {}, {}) refused", gameObject().name(), target.x,
                     target.y, target.z);
        return false;
    }
    if (!nav_) {
        // Warns once per enable, since callers may ask every frame; onEnable arms the warning
        // again.
        if (!warnedDisabled_)
            Log::warning("navigation agent on \"{}\" is not enabled; its destination is not set", gameObject().name());
        warnedDisabled_ = true;
        return false;
    }
    // Compares with the last accepted request, not the last call, so small shifts add up: targets
    // 0.03 and then 0.06 units away keep the plan the first time and replan the second. A target
    // that was neither sent nor reached while a mesh exists goes through again.
    if (hasDestination_ && glm::distance(target, requested_) <= kSameDestination && (targetSent_ || arrived_ || !nav_->hasMesh()))
        return true;
    if (nav_->hasMesh()) {
        auto s = nav_->snap(target, NavMesh::kDestinationReach);
        // Returns before any member is written, which is what keeps the old destination intact.
        if (!s) return false;
        target_ = s->point;
        targetOnMesh_ = true;
    } else {
        // Kept as asked; snapped once the mesh is built.
        targetOnMesh_ = false;
    }
    requested_ = target;
    hasDestination_ = true;
    arrived_ = failed_ = false;
    if (!targetSent_) hasPathEnd_ = partial_ = false;
    nav_->sendTarget(*this);
    return true;
}

// Prefers the planned path's end, then the snapped point, then the raw request; without a
// destination it is where the object stands.
Vector3 NavMeshAgent::destination() const {
    if (!hasDestination_) return transform().position();
    if (hasPathEnd_) return pathEnd_;
    return targetOnMesh_ ? target_ : requested_;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasDestination_ || arrived_) return 0;
    if (nav_) return nav_->pathDistance(*this);
    return glm::distance(transform().position(), requested_);
}

bool NavMeshAgent::hasPath() const {
    if (!nav_ || !nav_->crowd_ || crowdIndex_ < 0 || arrived_ || !hasDestination_) return false;
    return nav_->crowd_->getAgent(crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

// Also true while a destination waits for a mesh to be built, because hasPath is false without a
// crowd.
bool NavMeshAgent::pathPending() const {
    return hasDestination_ && !arrived_ && !failed_ && !hasPath();
}

// Invalid covers a destination that has no mesh point although a mesh exists; with no mesh yet, or
// no destination, the answer is Complete unless failed_ or partial_ is set.
NavPathStatus NavMeshAgent::pathStatus() const {
    if (failed_ || (hasDestination_ && nav_ && nav_->hasMesh() && !targetOnMesh_)) return NavPathStatus::Invalid;
    return partial_ ? NavPathStatus::Partial : NavPathStatus::Complete;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!math::isFinite(position)) return false;
    // An agent that is not attached can still be warped, through its world's mesh, which is made
    // here if needed.
    NavMesh& nav = nav_ ? *nav_ : NavMesh::of(world());
    return nav.warpAgent(*this, position);
}

// Drops the crowd's target too, or the agent would walk on; it stays in the crowd and isStopped is
// unchanged.
void NavMeshAgent::ResetPath() {
    hasDestination_ = arrived_ = targetOnMesh_ = targetSent_ = partial_ = failed_ = hasPathEnd_ = false;
    if (nav_ && nav_->crowd_ && crowdIndex_ >= 0) nav_->crowd_->resetMoveTarget(crowdIndex_);
}

Vector3 NavMeshAgent::velocity() const {
    if (!nav_ || !nav_->crowd_ || crowdIndex_ < 0) return Vector3{0};
    const float* v = nav_->crowd_->getAgent(crowdIndex_)->vel;
    return Vector3{v[0], v[1], v[2]};
}

}  // namespace engine
