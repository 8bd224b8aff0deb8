#pragma once
// The bot in the "Help" scene: it completes the controls tutorial step by
// step with the inputs each hint asks for, then waits for the game to bring
// the menu back. Inputs only, as a player.

#include <iosfwd>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace app {

// From the Help scene's first frame until the menu scene has loaded again.
// Lines for the transcript go to `log`. Why not, when it does not get there.
std::optional<std::string> completeHelp(engine::World& world, double frameTime, std::ostream& log);

}  // namespace app
