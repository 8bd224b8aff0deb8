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

#include "AutoplayRun.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/prefs/Prefs.h"
#include "state/StoreManager.h"

namespace {

namespace fs = std::filesystem;

// One career run in its own session, as one start of the game does it.
bench::AutoplayFigures playCareer(const fs::path& data) {
    app::AutoplayOptions levels;
    levels.first = 1;
    levels.last = 20;
    // Every level plays, won or not, so the figure covers the whole career.
    return bench::playAutoplay(data, levels, [] { engine::Prefs::setInt(StoreManager::LEVELS_UNLOCK, 21); });
}

void BM_AutoplayCareerLevels1To20(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / "longshot-autoplay-bench-installed";
    bench::timeInstalledRuns(state, data, [&] { return playCareer(data); });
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
        simulated += playCareer(data).simulated;
    }
    fs::remove_all(data);
    state.counters["simulated_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayCareerLevels1To20FreshInstall)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
