// The autoplay bot's run of the challenge, levels 1 to 20 and every wave of
// each, as `longshot autoplay --mode challenge --levels 1-20` plays it: how
// many seconds of game the headless loop simulates per CPU second. The
// navigation meshes are baked by an untimed first run and kept, as on an
// installed game; each timed run starts from a fresh save.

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

struct ChallengeRun {
    double simulated = 0;
    bool allWon = false;
};

ChallengeRun playChallenge(const fs::path& data) {
    std::ostringstream out, err;
    ChallengeRun run;
    {
        app::SessionOptions options;
        options.dataDir = data;
        options.seed = 1;
        app::Session session(options);
        // Every level plays, won or not, so the figure covers the whole challenge.
        engine::Prefs::setInt(StoreManager::LEVELS_CHALLENGING, 20);
        app::Autoplay bot(session, out, err);
        app::AutoplayOptions levels;
        levels.mode = "challenge";
        levels.first = 1;
        levels.last = 20;
        run.allWon = bot.run(levels) == 0;
        run.simulated = bot.simulatedSeconds();
    }
    engine::StaticRegistry::resetAll();
    return run;
}

void removeSave(const fs::path& data) {
    if (!fs::exists(data)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(data))
        if (entry.path().filename() != "navmesh") fs::remove_all(entry.path());
}

void BM_AutoplayChallengeLevels1To20(benchmark::State& state) {
    engine::Log::setThreshold("off");
    const fs::path data = fs::temp_directory_path() / "longshot-challenge-bench";
    fs::remove_all(data);
    engine::NavMeshCache::shared().forgetMemory();
    playChallenge(data);  // the install: bakes the meshes
    double simulated = 0;
    int lost = 0;
    for (auto _ : state) {
        state.PauseTiming();
        removeSave(data);
        engine::NavMeshCache::shared().forgetMemory();
        state.ResumeTiming();
        const ChallengeRun run = playChallenge(data);
        simulated += run.simulated;
        lost += !run.allWon;
    }
    fs::remove_all(data);
    // A run the bot lost measures a different game: say so beside the figure.
    if (lost > 0) state.SkipWithError("the bot lost a challenge level");
    state.counters["simulated_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["simulated_s_per_run"] = simulated / double(state.iterations());
}
BENCHMARK(BM_AutoplayChallengeLevels1To20)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
