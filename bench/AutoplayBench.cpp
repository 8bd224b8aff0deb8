// The autoplay bot's whole run of the career, levels 1 to 20, as
// `longshot autoplay --levels 1-20` plays it (a save on disk included):
// how many seconds of game the headless loop simulates per CPU second.
//
// Navigation meshes are built once, on a game's first start, and kept in
// `<data dir>/navmesh/`; every later start loads them. The installed game
// is the case that matters, so the main figure keeps the meshes of an
// untimed first run and starts each timed run from a fresh save only. The
// first start of a fresh install, meshes built, is measured apart.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <ostream>
#include <sstream>

#include "app/Autoplay.h"
#include "app/Session.h"
#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/prefs/Prefs.h"
#include "state/StoreManager.h"

namespace {

namespace fs = std::filesystem;

// One career run in its own session, as one start of the game does it.
double playCareer(const fs::path& data) {
    std::ostringstream out, err;
    double simulated = 0;
    {
        app::SessionOptions options;
        options.dataDir = data;
        options.seed = 1;
        app::Session session(options);
        // Every level plays, won or not, so the figure covers the whole career.
        engine::Prefs::setInt(StoreManager::LEVELS_UNLOCK, 21);
        app::Autoplay bot(session, out, err);
        app::AutoplayOptions levels;
        levels.first = 1;
        levels.last = 20;
        bot.run(levels);
        simulated = bot.simulatedSeconds();
    }
    engine::StaticRegistry::resetAll();
    return simulated;
}

// Everything in the data directory but the baked meshes: a new player's
// save on an installed game.
void removeSave(const fs::path& data) {
    if (!fs::exists(data)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(data))
        if (entry.path().filename() != "navmesh") fs::remove_all(entry.path());
}

void BM_AutoplayCareerLevels1To20(benchmark::State& state) {
    engine::Log::setThreshold("off");
    const fs::path data = fs::temp_directory_path() / "longshot-autoplay-bench-installed";
    fs::remove_all(data);
    engine::NavMeshCache::shared().forgetMemory();
    playCareer(data);  // the install: bakes the meshes
    if (!fs::exists(data / "navmesh") || fs::is_empty(data / "navmesh")) {
        state.SkipWithError("the first run left no baked navigation meshes");
        return;
    }
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        removeSave(data);
        engine::NavMeshCache::shared().forgetMemory();
        state.ResumeTiming();
        simulated += playCareer(data);
    }
    fs::remove_all(data);
    state.counters["simulated_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayCareerLevels1To20)->Unit(benchmark::kSecond)->Iterations(3);

void BM_AutoplayCareerLevels1To20FreshInstall(benchmark::State& state) {
    engine::Log::setThreshold("off");
    const fs::path data = fs::temp_directory_path() / "longshot-autoplay-bench-fresh";
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        engine::NavMeshCache::shared().forgetMemory();
        state.ResumeTiming();
        simulated += playCareer(data);
    }
    fs::remove_all(data);
    state.counters["simulated_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayCareerLevels1To20FreshInstall)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
