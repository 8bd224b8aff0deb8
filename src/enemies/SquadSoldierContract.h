#pragma once
// A squad soldier as the game reads it by name: the soldier's own properties
// (`AIproperties`: team and team-mode score), its map marker, the hit box on
// each body part and the health, which holds the death. The mission
// controller, the level set-up and the shot resolver reach them this way so
// they run in scenes without squad soldiers.

#include "state/NameContract.h"

namespace squadsoldier {

inline constexpr const char* kProperties = "AIproperties";
// "Playerteam" (or its number, 1) puts the soldier on the player's side.
inline constexpr const char* kAIteamtype = "AIteamtype";
inline constexpr const char* kNoofenemieskilledbyme = "Noofenemieskilledbyme";
inline constexpr const char* kNooftimesdied = "Nooftimesdied";

inline constexpr const char* kMarker = "CheckMapobject";
inline constexpr const char* kChangeMapColor = "ChangeMapColor";

// The hit box's class and the tag of its object share the name. The game's
// own code reaches it typed; the names below are what messages, the driver
// and the bot go by.
inline constexpr const char* kHitBox = "HitBox";
inline constexpr const char* kIsAITeam = "IsAITeam";
inline constexpr const char* kShowNotToKillAI = "showNotToKillAI";
inline constexpr const char* kShowAiKillTimer = "ShowAiKillTimer";

// The package's health component of the soldier; the game finds it by this
// field on the soldier's objects, not by its class.
inline constexpr const char* kAnyHealth = "";
inline constexpr const char* kIsdead = "Isdead";

inline constexpr contract::Member kPropertiesMembers[] = {
    {kAIteamtype, contract::Kind::Field, "enum"},
    {kNoofenemieskilledbyme, contract::Kind::Field, "int"},
    {kNooftimesdied, contract::Kind::Field, "int"},
};
inline constexpr contract::Contract kSoldier{"the squad soldier", kProperties, contract::Status::Checked, kPropertiesMembers};

inline constexpr contract::Member kMarkerMembers[] = {
    {kChangeMapColor, contract::Kind::Operation, nullptr, 0},
};
inline constexpr contract::Contract kMapMarker{"the squad soldier's map marker", kMarker, contract::Status::Checked, kMarkerMembers};

inline constexpr contract::Member kHitBoxMembers[] = {
    {kIsAITeam, contract::Kind::Field, "bool"},
    {kShowNotToKillAI, contract::Kind::Operation, nullptr, 0},
    {kShowAiKillTimer, contract::Kind::Operation, nullptr, 0},
};
inline constexpr contract::Contract kHitBoxContract{"the squad hit box", kHitBox, contract::Status::Checked, kHitBoxMembers};

inline constexpr contract::Member kHealthMembers[] = {
    {kIsdead, contract::Kind::Field, "bool"},
};
inline constexpr contract::Contract kHealth{"the squad health", kAnyHealth, contract::Status::Checked, kHealthMembers};

}  // namespace squadsoldier
