#pragma once
// The challenge missions of the level scenes: each is fought in one to four
// waves of squad soldiers, the next wave coming when the last man of the one
// before falls. Waves grow in number and size over the twenty levels; the
// two close-quarter levels (10 and 20) put every wave within a short dash
// of the player, among low crates.

#include "platform/core/Math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace content {

inline constexpr int kChallengeLevels = 20;

// Where the player stands at the start of challenge level `level` (1 to 20),
// looking along +Z as the scene set him.
engine::Vector3 challengeStart(int level);

// Fills the mission object of challenge level `level` with its cover, its
// wave controller and one object per wave holding that wave's spawners.
void buildChallengeMission(engine::GameObject& mission, int level);

// The waves of challenge level `level` and the soldiers of wave `wave`
// (1 to the wave count); 0 outside those.
int challengeWaveCount(int level);
int challengeWaveSize(int level, int wave);

}  // namespace content
