// The autoplay bot's gunship missions, as `longshot autoplay --level N` plays
// them: the soldiers, then the gunship the last of them brings, its bursts
// and its fall; how many seconds of game the headless loop simulates per
// CPU second. The navigation meshes are baked by an untimed first run, as on
// an installed game.

#include <benchmark/benchmark.h>

#include <filesystem>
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

double playMission(const fs::path& data, int level) {
    std::ostringstream out, err;
    double simulated = 0;
    {
        app::SessionOptions options;
        options.dataDir = data;
        options.seed = 1;
        app::Session session(options);
        engine::Prefs::setInt(StoreManager::LEVELS_UNLOCK, level);
        app::Autoplay bot(session, out, err);
        app::AutoplayOptions levels;
        levels.first = level;
        levels.last = level;
        bot.run(levels);
        simulated = bot.simulatedSeconds();
    }
    engine::StaticRegistry::resetAll();
    return simulated;
}

void BM_AutoplayGunshipMission(benchmark::State& state) {
    engine::Log::setThreshold("off");
    const int level = int(state.range(0));
    const fs::path data = fs::temp_directory_path() / "longshot-chopper-bench";
    fs::remove_all(data);
    engine::NavMeshCache::shared().forgetMemory();
    playMission(data, level);  // the install: bakes the meshes
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const fs::directory_entry& entry : fs::directory_iterator(data))
            if (entry.path().filename() != "navmesh") fs::remove_all(entry.path());
        engine::NavMeshCache::shared().forgetMemory();
        state.ResumeTiming();
        simulated += playMission(data, level);
    }
    fs::remove_all(data);
    state.counters["simulated_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayGunshipMission)->Arg(8)->Arg(13)->Arg(18)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
