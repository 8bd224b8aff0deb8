#pragma once
// The bot's way through the older menu (setting menu.style = "classic"):
// main page, mode page, mission list, the older gun page and its play
// button, up to the "Ingame" scene. Inputs only.

#include <iosfwd>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace app {

// From the menu scene showing the older main page to the frame in which
// "Ingame" has loaded with mission `mission` (1-based) chosen on the list.
std::optional<std::string> playThroughClassicMenu(engine::World& world, double frameTime, int mission,
                                                  std::ostream& log);

// In a mission of "Ingame" just loaded: when it carries the older tutorial
// (mission 1 while "Help" is not 1), follows its hints with the controls
// each one asks for until the tutorial ends and the briefing is up; without
// it, returns at once. Then the mission is played as any other (MissionBot).
std::optional<std::string> completeOlderTutorial(engine::World& world, double frameTime, std::ostream& log);

}  // namespace app
