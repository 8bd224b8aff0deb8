// One frame of a level scene with the player on the range: the look
// controller, the scoped rifle, the resolver's centre ray and the body's
// physics step, on top of the mission controller and the HUD.

#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "menus/LevelselectionPage.h"
#include "mission/UIcontrol.h"
#include "platform/core/FrameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Prefs.h"
#include "player/genericShooter.h"
#include "player/playercontroller.h"

namespace {

void BM_LevelFrameTheme1Career1WithRig(benchmark::State& state) {
    engine::Log::setThreshold("off");
    auto store = engine::PreferenceStore::openInMemory();
    engine::PreferenceStore::setCurrent(store.get());
    {
        engine::World world;
        world.addSubsystem(*store);
        engine::HeadlessDriver driver{world};
        content::registerAll();
        engine::Prefs::setInt("Help", 1);
        UIcontrol::isCareerMode = true;
        LevelselectionPage::CurrentLevel = 1;
        world.scenes().load("Theme_1");
        driver.advanceSeconds(1);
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
    }
    engine::StaticRegistry::resetAll();
    engine::PreferenceStore::setCurrent(nullptr);
}
BENCHMARK(BM_LevelFrameTheme1Career1WithRig)->Unit(benchmark::kMicrosecond);

}  // namespace
