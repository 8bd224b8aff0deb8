#pragma once
// The autoplay bot's run as one start of the installed game plays it: a
// session of its own on a data directory, the statics put back afterwards.
// Navigation meshes are baked once into `<data dir>/navmesh/` and kept; a
// new player's save is everything else there.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/Autoplay.h"
#include "app/Session.h"
#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/nav/NavMeshCache.h"

namespace bench {

struct AutoplayFigures {
    // Game seconds the run simulated.
    double simulated = 0;
    // Every mission of the run was won: a lost one times a different game.
    bool won = false;
};

// `prepare` runs once the session's save is open, before the bot starts.
template <class Prepare>
AutoplayFigures playAutoplay(const std::filesystem::path& data, const app::AutoplayOptions& choice, Prepare&& prepare) {
    std::ostringstream out, err;
    AutoplayFigures figures;
    {
        app::SessionOptions options;
        options.dataDir = data;
        options.seed = 1;
        app::Session session(options);
        prepare();
        app::Autoplay bot(session, out, err);
        figures.won = bot.run(choice) == 0;
        figures.simulated = bot.simulatedSeconds();
    }
    engine::StaticRegistry::resetAll();
    return figures;
}

inline AutoplayFigures playAutoplay(const std::filesystem::path& data, const app::AutoplayOptions& choice) {
    return playAutoplay(data, choice, [] {});
}

// Everything in the data directory but the baked meshes.
inline void removeSaveKeepingMeshes(const std::filesystem::path& data) {
    if (!std::filesystem::exists(data)) return;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(data))
        if (entry.path().filename() != "navmesh") std::filesystem::remove_all(entry.path());
}

// Times `play` (one run of the bot on `data`, returning its figures) on the
// installed game: an untimed first run bakes the meshes, every timed run
// starts from a new save. The figure is game seconds per CPU second.
template <class Play>
void timeInstalledRuns(benchmark::State& state, const std::filesystem::path& data, Play&& play) {
    engine::Log::setThreshold("off");
    std::filesystem::remove_all(data);
    engine::NavMeshCache::shared().forgetMemory();
    play();
    if (!std::filesystem::exists(data / "navmesh") || std::filesystem::is_empty(data / "navmesh")) {
        state.SkipWithError("the first run left no baked navigation meshes");
        return;
    }
    double simulated = 0;
    int lost = 0;
    for (auto _ : state) {
        state.PauseTiming();
        removeSaveKeepingMeshes(data);
        engine::NavMeshCache::shared().forgetMemory();
        state.ResumeTiming();
        const AutoplayFigures run = play();
        simulated += run.simulated;
        lost += !run.won;
    }
    std::filesystem::remove_all(data);
    if (lost > 0) state.SkipWithError("the bot lost a mission: the figure would time a different game");
    state.counters["simulated_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["simulated_s_per_run"] = simulated / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

}  // namespace bench
