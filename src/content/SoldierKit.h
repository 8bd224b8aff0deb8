#pragma once
// The level designer's pieces for the scripted soldiers of a mission: the
// soldier itself (body, rag-doll, eye, gun and hiding points), an alert
// volume, and the mission's kill target.

#include <string>
#include <vector>

#include "enemies/AIplayercontrol.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace content {

struct SoldierPlacement {
    engine::Vector3 position{0};
    float yaw = 180;                      // degrees; 180 faces the player's side (-Z)
    AIplayerstate start = AIplayerstate::Idle;
    bool walkable = false;
    std::vector<engine::Vector3> hidePoints;  // world positions, at most 3; the first is used
    int health = 100;
};

// The controller every scripted soldier's animator names.
inline constexpr const char* kSoldierAnimator = "ScriptedSoldier";

// Builds the soldier under `mission` and returns its AIplayercontrol. The
// soldier joins the mission's target: the mission lists it among the
// controller's enemies and counts it as one kill to make (setMissionTarget
// changes the count).
//
// About 1.8 m tall on the ground at `position`. Its body parts are kinematic
// rag-doll bones on the enemy layer; the head is tagged "Head". A soldier
// given no hiding point takes cover where it stands. The hiding points hang
// under the mission, not the soldier, so they stay where they were put.
AIplayercontrol& buildScriptedSoldier(engine::GameObject& mission, const std::string& name, const SoldierPlacement& placement);
// A trigger box that alerts every soldier whose body enters it.
engine::GameObject& buildAlertVolume(engine::GameObject& mission, const std::string& name, engine::Vector3 centre,
                                     engine::Vector3 size);
// The mission's kill target, when it is not every soldier of the mission.
void setMissionTarget(engine::GameObject& mission, int count);

}  // namespace content
