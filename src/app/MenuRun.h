#pragma once
// The bot's way through the page manager's menu, as a player's fingers go:
// from the menu scene as it opens to the first frame of the mission's scene.
// It presses buttons through the event system and reads only what is on
// screen (pages shown, locks, labels); it never sets the game's state.

#include <iosfwd>
#include <optional>
#include <string>

#include "app/Autoplay.h"

namespace engine {
class World;
}

namespace app {

struct MenuChoice {
    AutoplayMode mode = AutoplayMode::Career;
    int level = 1;       // career and challenge
    bool buy = false;    // buy the shown gun in the shop when the coins allow
};

// From the menu scene, loaded and showing whichever first page it chose,
// up to the frame in which the mission's scene has loaded. A first run's
// game-mode button opens the "Help" scene instead: then this returns with
// the Help scene loaded and `*helpOpened` set, and the caller completes the
// tutorial (HelpRun.h) and calls again. Lines for the transcript go to `log`.
// Why not, when the menu does not get there.
std::optional<std::string> playThroughMenu(engine::World& world, double frameTime, const MenuChoice& choice,
                                           std::ostream& log, bool* helpOpened);

}  // namespace app
