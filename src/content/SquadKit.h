#pragma once
// The level designer's pieces for squad soldiers: the soldier templates the
// spawners create ("AIplayer1" ... "AIplayer5" for the missions,
// "AICharacter1" / "AICharacter2" for the team match), the spawn points
// themselves and the cover points soldiers hide behind.

#include <optional>
#include <string>

#include "enemies/CreateAIplayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace content {

// The templates, by name.
inline constexpr const char* kSquadMissionTemplates[] = {"AIplayer1", "AIplayer2", "AIplayer3", "AIplayer4",
                                                         "AIplayer5"};
inline constexpr const char* kSquadTeamTemplates[] = {"AICharacter1", "AICharacter2"};
// The controller every squad soldier's animator names.
inline constexpr const char* kSquadAnimator = "SquadSoldier";
// The head-and-neck box: the resolver counts head-shots on this name.
inline constexpr const char* kNeckHeadName = "NeckHead";
// What a shot there is worth against a body shot: one clean head-shot from
// the first rifle drops a soldier of the early levels, shields and all.
inline constexpr float kNeckHeadMultiplier = 4;

// Registers the seven templates. Idempotent.
void registerSquadTemplates();

struct SquadPlacement {
    engine::Vector3 position{0};
    float yaw = 180;  // degrees; 180 faces the player's side (-Z)
    AItype tactics = AItype::Followplayer;
    // Walked to while the soldier has not noticed anyone.
    std::optional<engine::Vector3> patrol;
    // The notice distance as the package takes it (squared): 10000 is 100 units.
    float lineOfSight = 10000;
};

// A spawn point under `mission`: when the mission is switched on it creates
// its soldier, which numbers itself and joins the mission's target. The
// patrol point hangs under the mission, so it stays where it was put.
CreateAIplayer& buildSquadSpawner(engine::GameObject& mission, const std::string& name,
                                  const SquadPlacement& placement);

// A crate of `height` with a cover point behind it, on the side away from
// the player's start (+Z). Lower than a soldier, it hides his body from the
// cover finder's check but leaves his head for a patient sniper.
engine::GameObject& buildCoverCrate(engine::GameObject& parent, const std::string& name, engine::Vector3 at,
                                    float height = 1.2f);

// A cover point of its own, behind a crate the scene already has.
engine::GameObject& buildCoverPoint(engine::GameObject& parent, const std::string& name, engine::Vector3 at);

}  // namespace content
