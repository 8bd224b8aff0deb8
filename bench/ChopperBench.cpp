// The autoplay bot's gunship missions: the soldiers, then the gunship the
// last of them brings, its bursts and its fall, played by the bot as in
// `longshot autoplay --level N`; how many seconds of game the headless loop
// simulates per CPU second. Loading the level is left out of the figure.

#include <benchmark/benchmark.h>

#include <sstream>

#include "CareerLevel.h"
#include "app/MissionBot.h"
#include "platform/core/Random.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kTimeLimit = 600;

void BM_AutoplayGunshipMission(benchmark::State& state) {
    const int level = int(state.range(0));
    double simulated = 0;
    bool won = true;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Random::seed(1);
        bench::withCareerLevel(level, [&](engine::World& world, engine::HeadlessDriver&) {
            std::ostringstream out;
            app::MissionBot bot(world, kFrame, out);
            const double start = world.time();
            state.ResumeTiming();
            won = won && bot.play(level, kTimeLimit) == app::MissionTranscript::Outcome::Won;
            state.PauseTiming();
            simulated += world.time() - start;
        });
        state.ResumeTiming();
    }
    if (!won) state.SkipWithError("the bot did not win the mission");
    state.counters["simulated_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayGunshipMission)->Arg(8)->Arg(13)->Arg(18)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
