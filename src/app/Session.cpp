/*
 * Sets up and tears down what a run needs around the game. The constructor resolves the data
 * directory, loads the settings, takes the directory's lock when the run names an owner, then
 * opens the save and installs it as the process-wide current store. The world is built later, on
 * demand, with that store attached as a subsystem. Closing, destruction and restart all drop the
 * world before they write the save.
 */
#include "app/Session.h"

#include <fmt/format.h>

#include <ostream>

#include "content/Content.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/StaticRegistry.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/prefs/DataDirectory.h"

namespace app {

DataDirectoryInUse::DataDirectoryInUse(std::filesystem::path dir, engine::DataDirectoryLock::Owner who)
    : SessionError(fmt::format("the data directory {} is in use", dir.string())),
      dataDir(std::move(dir)),
      owner(std::move(who)) {}

std::string DataDirectoryInUse::ownerText() const {
    // A pid of zero or less gives no owner to name. With a pid but no role the text is "longshot
    // (pid 1234)", since the space comes with the role.
    if (owner.pid <= 0) return "another longshot";
    return fmt::format("longshot {}(pid {})", owner.role.empty() ? "" : owner.role + " ", owner.pid);
}

Session::Session(const SessionOptions& options) {
    try {
        dataDir_ = engine::DataDirectory::resolve(options.dataDir);
    } catch (const std::exception& e) {
        throw SessionError(std::string("no data directory: ") + e.what());
    }
    engine::Settings& settings = engine::Settings::current();
    std::filesystem::path settingsFile = options.settingsFile ? *options.settingsFile : dataDir_ / "settings.toml";
    settings.loadFile(settingsFile);
    if (!engine::Log::setThreshold(settings.getString("log.level")))
        engine::Log::warning("log.level \"{}\" is not one of log, warning, error, off", settings.getString("log.level"));
    seed_ = options.seed ? *options.seed : settings.getInt("engine.seed");
    long long rate = settings.getInt("engine.frame_rate");
    // Rates from 1 to 1000 are taken, so 50 gives 0.02 s a frame; 0, a negative rate or 2000 falls
    // back to 1/60 s.
    frameTime_ = rate > 0 && rate <= 1000 ? 1.0 / double(rate) : 1.0 / 60.0;
    if (options.owner) {
        // Before the store opens: a damaged save is moved aside at open, and
        // two processes must never do that at once.
        engine::DataDirectoryLock::Owner other;
        try {
            lock_ = engine::DataDirectoryLock::acquire(dataDir_, *options.owner, other);
        } catch (const std::exception& e) {
            throw SessionError(e.what());
        }
        if (!lock_) throw DataDirectoryInUse(dataDir_, other);
    }
    try {
        store_ = engine::PreferenceStore::open(dataDir_, static_cast<int>(settings.getInt("save.busy_timeout_ms")));
    } catch (const std::exception& e) {
        throw SessionError(e.what());
    }
    // Registered only once open has succeeded: a constructor that throws gets no destructor call
    // to take the pointer back.
    engine::PreferenceStore::setCurrent(store_.get());
    // Built navigation meshes are kept beside the save.
    engine::NavMeshCache::shared().setDataDirectory(dataDir_);
    engine::Random::seed(static_cast<uint64_t>(seed_));
}

Session::~Session() {
    if (!closed_) {
        try {
            // The store's destructor names what it could not write in the log.
            world_.reset();
            if (store_) store_->commit();
        } catch (...) {
        }
    }
    // Cleared only while they are still this session's, so a store or directory set by another
    // since then stays in place.
    if (engine::PreferenceStore::current() == store_.get()) engine::PreferenceStore::setCurrent(nullptr);
    if (engine::NavMeshCache::shared().dataDirectory() == dataDir_) engine::NavMeshCache::shared().setDataDirectory(std::nullopt);
}

bool Session::close(std::ostream& err) {
    // A second call writes nothing and only repeats whether everything is saved.
    if (closed_) return store_->saved();
    closed_ = true;
    // The world goes first: its teardown may still write preferences.
    world_.reset();
    if (store_->saved() || store_->finalCommit()) return true;
    err << "longshot: the save could not be written at exit; lost " << store_->describeUnsaved() << "\n";
    return false;
}

engine::World& Session::startWorld() {
    if (!world_) {
        content::registerAll();
        world_ = std::make_unique<engine::World>();
        world_->addSubsystem(*store_);
    }
    return *world_;
}

engine::World& Session::restartWorld() {
    // The world goes first, as at exit: its teardown may still write preferences.
    world_.reset();
    if (store_) store_->commit();
    engine::StaticRegistry::resetAll();
    // The same seed again, so the new world starts on the same random sequence as the first one.
    engine::Random::seed(static_cast<uint64_t>(seed_));
    return startWorld();
}

}  // namespace app
