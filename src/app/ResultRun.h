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
// loaded and run its first frame, so that it shows the page it chose, with
// no ad over it. Why not, when it does not get there.
std::optional<std::string> returnToMenu(engine::World& world, double frameTime);

// What the menu shows, for the transcript: "level selection, levels 1-2
// open", "game modes", "main page"; empty when it is none of these.
std::string menuShown();

// Presses the way out of the topmost pop-up of the ad hub's canvas (its
// close button, the daily reward's claim, the welcome page's accept) once
// that button has come in. True when it pressed.
bool closePopUp(engine::World& world);

}  // namespace app
