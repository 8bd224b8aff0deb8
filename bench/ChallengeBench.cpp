// The autoplay bot's run of the challenge, levels 1 to 20 and every wave of
// each, as `longshot autoplay --mode challenge --levels 1-20` plays it: how
// many seconds of game the headless loop simulates per CPU second. The
// navigation meshes are baked by an untimed first run and kept, as on an
// installed game; each timed run starts from a fresh save.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "AutoplayRun.h"
#include "app/Autoplay.h"
#include "platform/prefs/Prefs.h"
#include "state/StoreManager.h"

namespace {

void BM_AutoplayChallengeLevels1To20(benchmark::State& state) {
    app::AutoplayOptions levels;
    levels.mode = "challenge";
    levels.first = 1;
    levels.last = 20;
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "longshot-challenge-bench";
    // Every level plays, won or not, so the figure covers the whole challenge.
    bench::timeInstalledRuns(state, data, [&] {
        return bench::playAutoplay(data, levels, [] { engine::Prefs::setInt(StoreManager::LEVELS_CHALLENGING, 20); });
    });
}
BENCHMARK(BM_AutoplayChallengeLevels1To20)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
