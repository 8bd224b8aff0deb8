// The team match: one frame of a full match (six a side, the player the
// sixth of his team) while both squads fight, die and come back; and the
// autoplay bot's team matches as `longshot autoplay --mode team` plays them,
// in seconds of game simulated per CPU second.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "AutoplayRun.h"
#include "CareerLevel.h"
#include "app/Autoplay.h"
#include "enemies/Teammodehandler.h"
#include "menus/Menupage.h"
#include "mission/UIcontrol.h"
#include "platform/core/FrameDriver.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;

// The first team level that fields six a side.
constexpr int kFullSidesLevel = 16;

void BM_TeamMatchFrameSixAgainstSix(benchmark::State& state) {
    const auto fullSides = [] {
        engine::Prefs::setInt(Teammodehandler::Storeteammodelevel, kFullSidesLevel);
        Menupage::IsSolomode = false;
    };
    bench::withLevelScene("Theme_1", fullSides, [&](engine::World& world, engine::HeadlessDriver& driver) {
        if (UIcontrol* ui = UIcontrol::Obj.get()) ui->Closeteamtargetpopup();
        Teammodehandler* match = Teammodehandler::Obj.get();
        if (!match || !UIcontrol::Obj || UIcontrol::Obj->AllAIagents.size() != 11) {
            state.SkipWithError("no full team match in the scene");
            return;
        }
        // The match never ends while it is measured: deaths and respawns
        // go on, as in a long match.
        Teammodehandler::Teamtargetvalue = 0;
        match->Gametimervalue = 1e9f;
        driver.advanceSeconds(3);  // the sides have met
        if (engine::Time::timeScale() == 0 || Teammodehandler::Stopchecking) {
            state.SkipWithError("the match is not running");
            return;
        }
        for (auto _ : state) world.frame(1.0 / 60);
        state.counters["deaths"] = double(Teammodehandler::AIteammemberskilled + Teammodehandler::Playerteammemberskilled);
    });
}
BENCHMARK(BM_TeamMatchFrameSixAgainstSix)->Unit(benchmark::kMicrosecond);

// Three matches in a row (team levels 1 to 3), in a session of their own.
void BM_AutoplayTeamMatches(benchmark::State& state) {
    app::AutoplayOptions matches;
    matches.mode = "team";
    matches.matches = 3;
    const fs::path data = fs::temp_directory_path() / "longshot-team-bench";
    bench::timeInstalledRuns(state, data, [&] { return bench::playAutoplay(data, matches); });
}
BENCHMARK(BM_AutoplayTeamMatches)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
