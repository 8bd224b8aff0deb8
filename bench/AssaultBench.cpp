// The autoplay bot's assault missions, challenge levels 10 and 20, as
// `longshot autoplay --mode challenge --level 10` (and 20) plays them: how
// many seconds of game the headless loop simulates per CPU second while the
// rifle sprays ten rounds a second, each with its casing, its holes and its
// hit on a soldier. The meshes are baked by an untimed first run, as on an
// installed game.

#include <benchmark/benchmark.h>

#include <algorithm>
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

// One assault mission in its own session, seed 1; its simulated seconds.
double playAssaultMission(const fs::path& data, int level, bool& won) {
    std::ostringstream out, err;
    double simulated = 0;
    {
        app::SessionOptions options;
        options.dataDir = data;
        options.seed = 1;
        app::Session session(options);
        engine::Prefs::setInt(StoreManager::LEVELS_CHALLENGING, 21);
        app::Autoplay bot(session, out, err);
        app::AutoplayOptions mission;
        mission.mode = "challenge";
        mission.first = mission.last = level;
        won = bot.run(mission) == 0;
        simulated = bot.simulatedSeconds();
    }
    engine::StaticRegistry::resetAll();
    return simulated;
}

void BM_AutoplayAssaultMission(benchmark::State& state) {
    engine::Log::setThreshold("off");
    const int level = int(state.range(0));
    const fs::path data = fs::temp_directory_path() / "longshot-assault-bench";
    fs::remove_all(data);
    engine::NavMeshCache::shared().forgetMemory();
    bool won = false;
    playAssaultMission(data, level, won);  // the install: bakes the meshes
    double simulated = 0;
    int wins = 0, runs = 0;
    for (auto _ : state) {
        simulated += playAssaultMission(data, level, won);
        wins += won;
        ++runs;
    }
    fs::remove_all(data);
    if (wins != runs) state.SkipWithError("the bot lost the mission: the figure would time a different game");
    state.counters["simulated_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["simulated_s"] = simulated / std::max(runs, 1);
}
BENCHMARK(BM_AutoplayAssaultMission)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
