#include "platform/prefs/DataDirectory.h"

#include <cstdlib>
#include <stdexcept>

namespace engine {
namespace fs = std::filesystem;

fs::path DataDirectory::resolve(std::optional<fs::path> override) {
    if (override) {
        // An empty --data-dir would quietly put the save in whatever directory
        // the game was started from.
        if (override->empty()) throw std::runtime_error("the data directory given is empty");
        return *override;
    }
    // The base-directory rules say a relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "longshot";
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "share" / "longshot";
    throw std::runtime_error(
        "cannot find a data directory: neither XDG_DATA_HOME nor HOME is set to an absolute path "
        "(use --data-dir)");
}

}  // namespace engine
