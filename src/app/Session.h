#pragma once
// What every run mode shares: the data directory, the settings, the save
// and a world with the game's content registered.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/World.h"
#include "platform/prefs/DataDirectoryLock.h"
#include "platform/prefs/PreferenceStore.h"

namespace app {

struct SessionOptions {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> settingsFile;
    std::optional<long long> seed;
    // What this run is ("play", "autoplay", "prefs" …) when it must own the
    // data directory: everything that writes the save. Readers leave it
    // unset and may run beside a game.
    std::optional<std::string> owner;
};

// Thrown for failures a session cannot start past (exit status 1).
struct SessionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Another process owns the data directory; `owner` is what its lock file says.
struct DataDirectoryInUse : SessionError {
    DataDirectoryInUse(std::filesystem::path dir, engine::DataDirectoryLock::Owner who);
    std::filesystem::path dataDir;
    engine::DataDirectoryLock::Owner owner;
    // "longshot autoplay (pid 1234)", or "another longshot" when the file
    // does not say.
    std::string ownerText() const;
};

class Session {
public:
    explicit Session(const SessionOptions& options);
    // Closes when close() was not called; a loss is then only logged.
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

    // Ends the world, then writes the save a last time. False when changes
    // could not be written: `err` then has one line naming them and why.
    // The data directory stays owned until the session itself goes.
    bool close(std::ostream& err);

private:
    std::filesystem::path dataDir_;
    // Declared before the store, so it is released only after the store's
    // last commit.
    std::unique_ptr<engine::DataDirectoryLock> lock_;
    std::unique_ptr<engine::PreferenceStore> store_;
    std::unique_ptr<engine::World> world_;
    long long seed_ = 1;
    double frameTime_ = 1.0 / 60.0;
    bool closed_ = false;
};

}  // namespace app
