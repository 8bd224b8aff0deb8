#pragma once
// Team mode in the first level scene: the match controller with its arenas,
// respawn points, soldier names and the level table, and the mission
// controller's team pages (target pop-up, score, respawn countdown, result
// pages with the statistics). The loading screen reads the same table.

#include <array>
#include <string>
#include <vector>

#include "enemies/Teammodehandler.h"

namespace engine {
class World;
}
class Loadinganim;
class UIcontrol;

namespace content {

// Match settings by team level 1..25.
const std::array<Teamodedetails, Teammodehandler::kTeamLevels>& teamLevelTable();
// Names the soldiers of both sides are given.
const std::vector<std::string>& teamPlayerNames();

// The loading screen's three lists of the coming match, from the table.
void fillTeamLoadingLists(Loadinganim& loading);

// Builds the match controller (after the mission controller, which it
// reports to) and the team pages on the controller's HUD.
void buildTeamMatch(engine::World& world, UIcontrol& controller);

}  // namespace content
