// How one frame grows with the number of scripted soldiers: career level 1
// with the player's rig, its own guards taken away and N placed in their
// stead the way the career missions place them, every one alert and
// firing at the player. Past the first volley, so that from then on the
// soldiers cycle through firing, running to cover and crouching while the
// benchmark runs. The per-soldier figure is the whole frame over N, which
// for large N is what each further soldier costs.

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <vector>

#include "CareerLevel.h"
#include "content/SoldierKit.h"
#include "enemies/AIplayercontrol.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "player/playercontroller.h"

namespace {

constexpr int kLevel = 1;
// Rows from just in front of the player's start (0, 0, -40) to short of
// the crates at z 30 and beyond, six units apart each way: about as far
// apart as the career missions place their guards, and outside the range
// in which the crowd steers one around another.
constexpr int kColumns = 20;
constexpr float kColumnSpacing = 6;
constexpr float kFirstRowZ = -32;
constexpr float kRowSpacing = 6;
// Each soldier its own cover a few steps away, as every career guard has:
// a shared point would turn the run to cover into a crowd that never gets there.
constexpr float kHideSideStep = 1.25f;
constexpr float kHideBackStep = 1.5f;

content::SoldierPlacement placementOf(int i) {
    const int column = i % kColumns;
    const int row = i / kColumns;
    const float x = (float(column) - float(kColumns - 1) / 2) * kColumnSpacing;
    content::SoldierPlacement p;
    p.position = {x, 0, kFirstRowZ + float(row) * kRowSpacing};
    p.yaw = 180;
    p.start = AIplayerstate::Idle;
    p.walkable = i % 2 == 0;
    p.hidePoints = {p.position + engine::Vector3{column % 2 == 0 ? -kHideSideStep : kHideSideStep, 0, kHideBackStep}};
    return p;
}

// Out of line so that a profiler can collect just the measured frames
// (callgrind --toggle-collect=*measuredFrame*).
[[gnu::noinline]] void measuredFrame(engine::World& world) { world.frame(1.0 / 60); }

void BM_SoldiersAlertFrame(benchmark::State& state) {
    const int count = int(state.range(0));
    bench::withCareerLevel(kLevel, [&](engine::World& world, engine::HeadlessDriver& driver) {
        engine::GameObject* mission = world.find(fmt::format("Missions/Level{}", kLevel));
        if (!UIcontrol::Obj || !playercontroller::Obj || !mission || !mission->activeInHierarchy()) {
            state.SkipWithError("the level has no live mission, mission controller or player rig");
            return;
        }
        UIcontrol::Obj->CloseTargetPage();
        // The mission's own guards make way, so that N is every soldier there is.
        for (const auto& enemy : UIcontrol::Obj->AllAiplayers)
            if (enemy) world.destroy(*enemy);
        driver.advanceFrames(1);

        // Built while the mission is switched off, as a level scene builds its
        // missions: the soldiers come alive when it is switched on, their
        // animators already naming the soldier's controller.
        mission->setActive(false);
        std::vector<AIplayercontrol*> soldiers;
        for (int i = 0; i < count; ++i)
            soldiers.push_back(&content::buildScriptedSoldier(*mission, fmt::format("AIplayer{}", i + 1), placementOf(i)));
        mission->setActive(true);
        // Their first run, before anyone is alerted.
        driver.advanceFrames(1);
        for (AIplayercontrol* s : soldiers) s->Alertplayernow();
        UIcontrol::Enablezoom = true;
        driver.advanceSeconds(9);
        if (engine::Time::timeScale() == 0) {
            state.SkipWithError("the mission is paused");
            return;
        }
        for (const AIplayercontrol* s : soldiers)
            if (!s->IsAttacked || s->IsDead || !s->Currentanim || !s->Currentanim->controllerData()) {
                state.SkipWithError("a soldier is not alert, is dead or has no animation controller");
                return;
            }
        for (auto _ : state) measuredFrame(world);
        state.counters["soldiers"] = count;
        state.counters["per_soldier"] =
            benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    });
}
BENCHMARK(BM_SoldiersAlertFrame)->Arg(1)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
