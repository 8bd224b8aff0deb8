#pragma once
// Where the player's files live: the save, the analytics log, the kept
// notifications. `--data-dir` wins; otherwise the XDG base-directory rules.

#include <filesystem>
#include <optional>

namespace engine {

class DataDirectory {
public:
    // `override` when given; else $XDG_DATA_HOME/longshot when XDG_DATA_HOME
    // is an absolute path; else $HOME/.local/share/longshot. Throws
    // std::runtime_error when none of them can be used. Nothing is created.
    static std::filesystem::path resolve(std::optional<std::filesystem::path> override = std::nullopt);
};

}  // namespace engine
