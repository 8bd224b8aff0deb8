#pragma once
// The free-world map of "Theme_1": the content the level setup switches on
// when the player leaves the set-up page (soldier spawners all over the
// yard, the player's start points, health, ammunition and cash pick-ups),
// and the set-up page itself inside the HUD.

#include <vector>

#include "content/PickupKit.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
}
class UIcontrol;

namespace content {

// The variant number the page carries: 0 is none of the variant lists, so
// free world is a plain hunt.
inline constexpr int kFreeWorldVariant = 0;

// The set-up page's controls, by object name under the page.
inline constexpr const char* kFreeWorldMinusButton = "MinusButton";
inline constexpr const char* kFreeWorldPlusButton = "PlusButton";
inline constexpr const char* kFreeWorldContinueButton = "ContinueButton";
// Difficulty d (0, 1, 2) is the button with d + 1 after this.
inline constexpr const char* kFreeWorldDifficultyButton = "DifficultyButton";

// Where the player may start and what lies about the map, for tests and
// for whoever tunes the map.
const std::vector<engine::Vector3>& freeWorldStartPoints();
const std::vector<engine::Vector3>& freeWorldSpawnPoints();
const std::vector<PickupPlacement>& freeWorldPickups();

// The free-world content under `missions`, switched off. Returns its root
// (the object the level setup's FreeWorld names).
engine::GameObject& buildFreeWorldMap(engine::GameObject& missions);

// Fills the controller's FreeWorldTargetPage page with the set-up page.
void buildFreeWorldPage(UIcontrol& controller);

}  // namespace content
