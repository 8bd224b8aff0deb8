#pragma once
// The way a player gets from the boot scene to the menu: the welcome page
// on the first start is accepted, an ad on the way is closed by its close
// button, and the rest is waiting for the ad hub to open the menu. The bot,
// the play window and the tests start here, so they all meet the game as
// it boots for real.

#include <optional>
#include <string>

namespace engine {
class World;
}

namespace app {

// Simulated seconds a boot may take before the bot gives it up; the hub
// opens the menu 5 s after a later start, and a splash ad adds its own time.
inline constexpr double kBootTimeout = 60;

// Loads the boot scene and plays it until the menu is up (the scene-loaded
// frame included). Why not, when it does not get there.
std::optional<std::string> bootToMenu(engine::World& world, double frameTime, double timeout = kBootTimeout);

// An ad page of any network is up.
bool adOnScreen(const engine::World& world);

// Presses the close button of the ad page on screen, if any and once the
// button is there to press. True when it pressed.
bool closeAdPage(engine::World& world);

// Presses the welcome page's accept button once the page has sprung into
// place. True when it pressed.
bool acceptWelcomePage(engine::World& world);

}  // namespace app
