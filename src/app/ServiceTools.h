#pragma once
// `longshot analytics tail` and `longshot notifications list`: what the
// simulated device services sent and keep, read back from the data
// directory without starting the game.

#include <filesystem>
#include <iosfwd>

namespace engine {
class PreferenceStore;
}

namespace app {

// The last `count` lines of the analytics log, oldest first, as written
// (one JSON object a line).
int runAnalyticsTail(const std::filesystem::path& dataDir, int count, std::ostream& out, std::ostream& err);

// Every scheduled notification, soonest first: its delay, when it is due,
// its title and its message.
int runNotificationsList(const engine::PreferenceStore& store, std::ostream& out, std::ostream& err);

}  // namespace app
