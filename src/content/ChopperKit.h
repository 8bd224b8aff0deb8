#pragma once
// The enemy gunship: the template "Chopper" the level's helicopter setup
// makes it from, and the setup itself for a mission that ends with one.

#include "platform/core/Math.h"

namespace engine {
class GameObject;
}
class SetChoppersetup;

namespace content {

inline constexpr const char* kChopperTemplate = "Chopper";
// The gunship's controller: it answers "Fallnow" when it comes down.
inline constexpr const char* kChopperAnimator = "Chopper";
// Its burst and its pause between bursts, seconds: a burst is two rays (at
// 0 and 0.5 s), 10 of the player's health if both meet him, and the pause
// leaves a sniper five or six shots back before the next.
inline constexpr float kChopperBurst = 1.0f;
inline constexpr float kChopperPause = 7;

// Registers "Chopper". Idempotent.
void registerChopperTemplates();

// The helicopter setup of a mission, at `at` (world): where the gunship
// appears when the soldiers are down to their last. Its patrol points lie
// around the yard within a few units of that height, up to 50 units to
// either side and up to 75 nearer the player's start.
SetChoppersetup& buildChopperSetup(engine::GameObject& mission, engine::Vector3 at);

}  // namespace content
