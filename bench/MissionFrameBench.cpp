// One frame of the busiest career mission: every soldier alert, shooting,
// running to cover and crouching, civilians walking their loops, the player
// scoped in.

#include <benchmark/benchmark.h>

#include "CareerLevel.h"
#include "enemies/AIplayercontrol.h"
#include "platform/core/Time.h"

namespace {

constexpr int kBusiestLevel = 20;

// Out of line so that a profiler can collect just the measured frames
// (callgrind --toggle-collect=*measuredFrame*).
[[gnu::noinline]] void measuredFrame(engine::World& world) { world.frame(1.0 / 60); }

void BM_MissionFrameAllSoldiersAlert(benchmark::State& state) {
    bench::withCareerLevel(kBusiestLevel, [&](engine::World& world, engine::HeadlessDriver& driver) {
        if (!UIcontrol::Obj) {
            state.SkipWithError("the level has no mission controller");
            return;
        }
        UIcontrol::Obj->CloseTargetPage();
        int soldiers = 0;
        for (const auto& enemy : UIcontrol::Obj->AllAiplayers)
            if (auto* ai = enemy ? enemy->getComponent<AIplayercontrol>() : nullptr) {
                ai->Alertplayernow();
                ++soldiers;
            }
        if (soldiers == 0) {
            state.SkipWithError("the mission has no scripted soldiers");
            return;
        }
        UIcontrol::Enablezoom = true;
        // Past the first volley, so that some are on the run and some crouch.
        driver.advanceSeconds(9);
        if (engine::Time::timeScale() == 0) {
            state.SkipWithError("the mission is paused");
            return;
        }
        for (auto _ : state) measuredFrame(world);
        state.counters["soldiers"] = soldiers;
    });
}
BENCHMARK(BM_MissionFrameAllSoldiersAlert)->Unit(benchmark::kMicrosecond);

}  // namespace
