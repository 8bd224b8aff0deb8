#pragma once
// Every layer and tag the game gives its objects or tests for. Scenes set
// them and the shot, the bot and the soldiers read them back, so a value that
// differed between two files would make a body that nothing can hit.

#include <cstdint>

namespace layers {

// What the player's rays pass through: the player's own body and gun, and
// small scenery that the main camera draws only close by.
inline constexpr int kUnhittable = 9;
// Every bone of a soldier's rag-doll; a shot or a line of sight that ends on
// this layer has found a soldier.
inline constexpr int kEnemyBody = 10;
// A squad soldier's body parts. Not the enemy layer: the shot resolver treats
// a hit on layer 10 as a scripted soldier's or the helicopter's, and a squad
// hit box there would never take the rifle's damage.
inline constexpr int kSquadBody = 11;

inline constexpr uint32_t maskOf(int layer) { return 1u << layer; }

}  // namespace layers

namespace tags {

// The tag every object has until it is given one (the engine's default):
// plain scenery, which takes decals and dust.
inline constexpr const char* kUntagged = "Untagged";
// The player's body: mines and the finish know the player by it.
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kMainCamera = "MainCamera";
// Exact spellings matter: "HitBox" is a squad soldier's hit box, "Hitbox" a
// scripted soldier's or a civilian's body part.
inline constexpr const char* kSquadHitBox = "HitBox";
inline constexpr const char* kHitbox = "Hitbox";
inline constexpr const char* kHead = "Head";
inline constexpr const char* kCivilian = "civilian";
inline constexpr const char* kBalloon = "Baloon";
inline constexpr const char* kBonusPoint = "BonusPoint";
inline constexpr const char* kHelicopter = "Helicopter";
// A vehicle's root hears "Checkhealth" when the gunship's gun hits it.
inline constexpr const char* kVehicle = "Vehicle";

}  // namespace tags
