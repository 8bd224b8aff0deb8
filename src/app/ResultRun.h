#pragma once
// The bot after a mission: from the result page (complete or fail, team
// result included) back to the menu through the page's own buttons, closing
// the ads and pop-ups that come up on the way. Inputs only.

#include <optional>
#include <string>

namespace engine {
class World;
}

namespace app {

// From the mission's end (the bot's play returned) until the menu scene has
// loaded. Why not, when it does not get there.
std::optional<std::string> returnToMenu(engine::World& world, double frameTime);

}  // namespace app
