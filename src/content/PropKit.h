#pragma once
// The level designer's props for mission layouts: civilians walking their
// loops, mines, the way out of a finish level, sliding target boards and the
// bonus range with its boards and balloons. Every builder puts its objects
// under the given mission (switched off until the level setup chooses it);
// positions are world positions unless a parameter says otherwise.

#include <string>
#include <vector>

#include "enemies/MoveTarget.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

namespace engine {
class GameObject;
}
class CivilianController;

namespace content {

// The balloon "Baloon" with its burst, the burst "BaloonBurst" alone, and
// the civilians' walk controller. Idempotent.
void registerPropTemplates();

// A civilian (root tagged "civilian", body colliders tagged "Hitbox" with
// CheckCivilian, rag-doll bodies kinematic while walking, a NavMeshAgent)
// walking the loop of world way-points; it starts at `start`. The way-points
// are objects of the mission named after the civilian ("<name>_Waypoint1" …).
CivilianController& buildCivilian(engine::GameObject& mission, const std::string& name, engine::Vector3 start,
                                  const std::vector<engine::Vector3>& waypoints, float walkSpeed = 1.5f);

// A mine: a trigger box (Checkblasttrigger) standing on the ground at `at`
// (its bottom at at.y) that wakes a blast object (Checkexplosion) at `at`.
// It goes off once.
engine::GameObject& buildExplosive(engine::GameObject& mission, const std::string& name, engine::Vector3 at,
                                   engine::Vector3 triggerSize);

// The way out of a mission: a FinishTrigger box the player's body can touch.
// It is solid: touching is walking into it.
engine::GameObject& buildFinishTrigger(engine::GameObject& mission, const std::string& name, engine::Vector3 centre,
                                       engine::Vector3 size);

// A target board sliding along one axis (MoveTarget), plain scenery to shoot
// at. `from` and `to` are coordinates on that axis in the mission's space.
engine::GameObject& buildMovingTarget(engine::GameObject& mission, const std::string& name, engine::Vector3 at,
                                      moveAxis axis, float from, float to, float secondsPerLeg,
                                      engine::EaseType ease = engine::EaseType::linear);

// The bonus-level content around `centre` (on the ground): boards tagged
// "BonusPoint" with BulletHit and a BoxMover carrying them from box to box
// (one rides a loop of boxes, one hops to its next place when shot), and a
// balloon spawner (CreateBaloon, the "FinalPosi" object its balloons rise to
// and the balloon template "Baloon"). Registers the prop templates itself.
void buildBonusRange(engine::GameObject& mission, engine::Vector3 centre);

}  // namespace content
