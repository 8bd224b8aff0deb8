// Free world: one frame of the map with twenty soldiers out (as they wait
// about the yard, and all of them hunting the player), and the bot's whole
// free-world mission as `longshot autoplay --mode freeworld` plays it, in
// seconds of game simulated per CPU second.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "AutoplayRun.h"
#include "CareerLevel.h"
#include "enemies/AIproperties.h"
#include "enemies/FreeWorldTargetPage.h"
#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/squad/Squad.h"
#include "player/playercontroller.h"
#include "state/StoreManager.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSoldiers = 20;
// Nobody falls while the frames are measured, the player included.
constexpr float kUnhurt = 1e9f;

[[gnu::noinline]] void measuredFrame(engine::World& world) { world.frame(1.0 / 60); }

void freeWorldFrame(benchmark::State& state, bool hunting) {
    auto chooseFreeWorld = [] {
        UIcontrol::isCareerMode = false;
        UIcontrol::isFreeWorldMode = true;
        FreeWorldTargetPage::AITargetVal = kSoldiers;
    };
    bench::withLevelScene("Theme_1", chooseFreeWorld, [&](engine::World& world, engine::HeadlessDriver& driver) {
        UIcontrol* ui = UIcontrol::Obj.get();
        FreeWorldTargetPage* page = ui ? ui->FreeWorldTargetPage->getComponent<FreeWorldTargetPage>() : nullptr;
        if (!page) {
            state.SkipWithError("the level has no free-world page");
            return;
        }
        page->Continue();
        driver.advanceFrames(2);
        int soldiers = 0;
        for (AIproperties* s : world.findObjectsOfType<AIproperties>()) {
            ++soldiers;
            // Seen from anywhere on the map (the package keeps the distance squared).
            if (hunting)
                if (engine::SquadBrain* brain = s->_Basescriptref.get()) brain->noticeDistance = 1e8f;
        }
        if (soldiers != kSoldiers) {
            state.SkipWithError("the map did not make twenty soldiers");
            return;
        }
        playercontroller* player = playercontroller::Obj.get();
        driver.advanceSeconds(5);
        for (auto _ : state) {
            if (player) player->hitpoints = kUnhurt;
            measuredFrame(world);
        }
        state.counters["soldiers"] = soldiers;
    });
}

void BM_FreeWorldFrame20SoldiersWaiting(benchmark::State& state) { freeWorldFrame(state, false); }
BENCHMARK(BM_FreeWorldFrame20SoldiersWaiting)->Unit(benchmark::kMicrosecond);

void BM_FreeWorldFrame20SoldiersHunting(benchmark::State& state) { freeWorldFrame(state, true); }
BENCHMARK(BM_FreeWorldFrame20SoldiersHunting)->Unit(benchmark::kMicrosecond);

bench::AutoplayFigures playFreeWorld(const fs::path& data, int enemies, int difficulty) {
    app::AutoplayOptions choice;
    choice.mode = "freeworld";
    choice.enemies = enemies;
    choice.difficulty = difficulty;
    // Challenge level 3 won opens the free world on the game-mode page.
    return bench::playAutoplay(data, choice, [] { engine::Prefs::setInt(StoreManager::LEVELS_CHALLENGING, 4); });
}

// On the installed game (the meshes kept, a new save each run).
void BM_AutoplayFreeWorld(benchmark::State& state) {
    const int enemies = int(state.range(0));
    const int difficulty = int(state.range(1));
    const fs::path data = fs::temp_directory_path() / "longshot-freeworld-bench";
    bench::timeInstalledRuns(state, data, [&] { return playFreeWorld(data, enemies, difficulty); });
}
BENCHMARK(BM_AutoplayFreeWorld)->Args({3, 0})->Args({10, 1})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
