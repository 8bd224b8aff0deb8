#pragma once
// The game's main job until the boot sequence exists: start the engine
// headless, load the boot scene, run a few frames, print the saved progress.

#include <iosfwd>

namespace app {

class Session;

inline constexpr int kMainJobFrames = 30;

int runMainJob(Session& session, std::ostream& out);

}  // namespace app
