// One frame of the busiest career mission: every soldier alert, shooting,
// running to cover and crouching, civilians walking their loops, the player
// scoped in.

#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "enemies/AIplayercontrol.h"
#include "menus/LevelselectionPage.h"
#include "mission/UIcontrol.h"
#include "platform/core/FrameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Prefs.h"

namespace {

constexpr int kBusiestLevel = 20;

void BM_MissionFrameAllSoldiersAlert(benchmark::State& state) {
    engine::Log::setThreshold("off");
    auto store = engine::PreferenceStore::openInMemory();
    engine::PreferenceStore::setCurrent(store.get());
    {
        engine::World world;
        world.addSubsystem(*store);
        engine::HeadlessDriver driver{world};
        content::registerAll();
        engine::Prefs::setInt("Help", 1);
        engine::Prefs::setInt("LEVELSUNLOCK", kBusiestLevel);
        UIcontrol::isCareerMode = true;
        LevelselectionPage::CurrentLevel = kBusiestLevel;
        world.scenes().load("Theme_1");
        driver.advanceSeconds(1);
        if (UIcontrol::Obj) UIcontrol::Obj->CloseTargetPage();
        int soldiers = 0;
        for (const auto& enemy : UIcontrol::Obj ? UIcontrol::Obj->AllAiplayers : decltype(UIcontrol::Obj->AllAiplayers){})
            if (enemy)
                if (auto* ai = enemy->getComponent<AIplayercontrol>()) {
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
        for (auto _ : state) world.frame(1.0 / 60);
        state.counters["soldiers"] = soldiers;
    }
    engine::StaticRegistry::resetAll();
    engine::PreferenceStore::setCurrent(nullptr);
}
BENCHMARK(BM_MissionFrameAllSoldiersAlert)->Unit(benchmark::kMicrosecond);

}  // namespace
