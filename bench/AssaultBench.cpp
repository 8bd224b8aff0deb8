// The autoplay bot's assault missions, challenge levels 10 and 20, as
// `longshot autoplay --mode challenge --level 10` (and 20) plays them: how
// many seconds of game the headless loop simulates per CPU second while the
// rifle sprays ten rounds a second, each with its casing, its holes and its
// hit on a soldier. The meshes are baked by an untimed first run, as on an
// installed game.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "AutoplayRun.h"
#include "app/Autoplay.h"
#include "platform/prefs/Prefs.h"
#include "state/StoreManager.h"

namespace {

void BM_AutoplayAssaultMission(benchmark::State& state) {
    app::AutoplayOptions mission;
    mission.mode = "challenge";
    mission.first = mission.last = int(state.range(0));
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "longshot-assault-bench";
    bench::timeInstalledRuns(state, data, [&] {
        return bench::playAutoplay(data, mission, [] { engine::Prefs::setInt(StoreManager::LEVELS_CHALLENGING, 21); });
    });
}
BENCHMARK(BM_AutoplayAssaultMission)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
