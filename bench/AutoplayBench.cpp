// The autoplay bot's whole run of the career, levels 1 to 20, as
// `longshot autoplay --levels 1-20` plays it (a save on disk included):
// how many seconds of game the headless loop simulates per CPU second.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <ostream>
#include <sstream>

#include "app/Autoplay.h"
#include "app/Session.h"
#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/prefs/Prefs.h"
#include "state/StoreManager.h"

namespace {

void BM_AutoplayCareerLevels1To20(benchmark::State& state) {
    engine::Log::setThreshold("off");
    double simulated = 0;
    for (auto _ : state) {
        const std::filesystem::path data = std::filesystem::temp_directory_path() / "longshot-autoplay-bench";
        std::filesystem::remove_all(data);
        std::ostringstream out, err;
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
            simulated += bot.simulatedSeconds();
        }
        engine::StaticRegistry::resetAll();
        std::filesystem::remove_all(data);
    }
    state.counters["simulated_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayCareerLevels1To20)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
