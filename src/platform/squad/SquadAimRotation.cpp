/*
 * Swings the pivot, or this object when none is set, toward the place where the brain last saw its
 * target, by at most turnSpeed times the frame time. onFrame first sets the error to 180 and the
 * aim flag to false, so each early return leaves "no aim" for aimError and HasAim to report.
 */
#include "platform/squad/SquadAimRotation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/squad/SquadBrain.h"
#include "platform/squad/SquadTarget.h"

namespace engine {

namespace {
// Below this the target stands on the pivot: no direction to turn to.
constexpr float kTooClose = 1e-4f;
}  // namespace

ENGINE_CLASS_TABLE(SquadAimRotation, b.field("turnSpeed", &SquadAimRotation::turnSpeed)
                                         .field("yawOnly", &SquadAimRotation::yawOnly)
                                         .field("pivot", &SquadAimRotation::pivot)
                                         .field("brain", &SquadAimRotation::brain)
                                         .op("aimError", &SquadAimRotation::aimError)
                                         .op("HasAim", &SquadAimRotation::HasAim))

void SquadAimRotation::onCreate() {
    if (!brain) brain = gameObject().getComponentInParent<SquadBrain>();
}

Transform& SquadAimRotation::turned() const {
    if (GameObject* p = pivot.get()) return p->transform();
    return transform();
}

void SquadAimRotation::onFrame() {
    const SquadBrain* b = brain.get();
    const SquadTarget* target = b ? b->currentTarget() : nullptr;
    hasAim_ = false;
    error_ = 180;
    if (!target) return;
    Transform& t = turned();
    // Where it was last seen, not where it is: the aim knows what the brain knows.
    Vector3 way = b->lastSeenPosition() - t.position();
    if (yawOnly) way.y = 0;
    // The negated comparison refuses a NaN length too. With yawOnly, a target straight above or
    // below ends here.
    if (!(glm::dot(way, way) > kTooClose * kTooClose) || !math::isFinite(way)) return;
    const Quaternion from = t.rotation();
    const Quaternion goal = math::lookRotation(way, math::kUp);
    const float apart = math::angle(from, goal);
    const float step = std::max(0.f, std::isfinite(turnSpeed) ? turnSpeed : 0.f) * float(world().deltaTime());
    // At 270 degrees a second and a frame of 1/60 s the step is 4.5 degrees: 90 apart gives slerp
    // a fraction of 0.05, 3 apart lands on the goal.
    if (apart > 0) t.setRotation(apart <= step ? goal : math::slerp(from, goal, step / apart));
    hasAim_ = true;
    Vector3 facing = t.forward();
    if (yawOnly) facing.y = 0;
    error_ = math::angle(facing, way);
}

}  // namespace engine
