#pragma once
// What every run mode shares: the data directory, the settings, the save
// and a world with the game's content registered.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"

namespace app {

struct SessionOptions {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> settingsFile;
    std::optional<long long> seed;
};

// Thrown for failures a session cannot start past (exit status 1).
struct SessionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Session {
public:
    explicit Session(const SessionOptions& options);
    ~Session();

    const std::filesystem::path& dataDir() const { return dataDir_; }
    engine::PreferenceStore& store() { return *store_; }
    long long seed() const { return seed_; }
    double frameTime() const { return frameTime_; }
    // The world exists only for game modes; tools use the store alone.
    engine::World& startWorld();
    // Ends the world as a process exit would (the save committed and kept
    // open, every static and the random generator back to their start) and
    // starts a fresh one; the caller loads the boot scene.
    engine::World& restartWorld();

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::PreferenceStore> store_;
    std::unique_ptr<engine::World> world_;
    long long seed_ = 1;
    double frameTime_ = 1.0 / 60.0;
};

}  // namespace app
