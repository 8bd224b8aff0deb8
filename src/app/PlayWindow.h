#pragma once
// `longshot play`: the game in a desktop window, from boot or from a mission
// of any mode, played by the player or by the bot; with a frame count it runs
// that many fixed frames and can keep the last picture as a PNG.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/render/gl/SceneLook.h"
#include "platform/window/InputScript.h"

namespace app {

class Session;

struct PlayOptions {
    // The mode of the mission to start; with neither a mode nor a level the
    // game starts at boot.
    std::string mode;
    std::optional<int> level;
    bool autoplay = false;
    long long frames = 0;  // 0: until the window is closed
    std::optional<std::filesystem::path> screenshot;
    // A person's mouse and keys, frame by frame, on the fixed frame time.
    std::optional<engine::InputScript> inputScript;
};

// The play command's options from their texts; why not, when they are
// not usable.
std::optional<std::string> parsePlayOptions(const std::string& mode, const std::string& level, bool autoplay,
                                            const std::string& frames,
                                            const std::string& screenshot, const std::string& inputScript,
                                            PlayOptions& options);

// How the game's objects, sprites and cameras are shown, from its own
// layers, tags and names.
engine::SceneLook gameLook();

// The exit status: 0, 1 when the window cannot open or the level cannot
// start (a line on `err` says why).
int runPlay(Session& session, const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
