// One frame of a level scene with the player at the start of career level 1:
// the look controller, the scoped rifle, the resolver's centre ray and the
// body's physics step, on top of the mission controller, the HUD and the
// mission's soldiers.

#include <benchmark/benchmark.h>

#include "CareerLevel.h"
#include "platform/core/Time.h"
#include "player/genericShooter.h"
#include "player/playercontroller.h"

namespace {

void BM_LevelFrameTheme1Career1WithRig(benchmark::State& state) {
    bench::withCareerLevel(1, [&](engine::World& world, engine::HeadlessDriver& driver) {
        if (!playercontroller::Obj) {
            state.SkipWithError("the level has no player rig");
            return;
        }
        // Scoped in, as a sniper spends most frames.
        UIcontrol::Enablezoom = true;
        driver.advanceSeconds(1);
        if (engine::Time::timeScale() == 0 || !genericShooter::myScript || !genericShooter::myScript->aiming()) {
            state.SkipWithError("the rig is not live: paused, or the rifle is not aiming");
            return;
        }
        for (auto _ : state) world.frame(1.0 / 60);
    });
}
BENCHMARK(BM_LevelFrameTheme1Career1WithRig)->Unit(benchmark::kMicrosecond);

}  // namespace
