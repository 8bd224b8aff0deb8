// What loading a career level costs, its navigation mesh included: the
// frame the scene switches in and those up to the one where the mesh is
// made for the level's walkers. Warm, the mesh comes from the process's cache (a level
// played again); from file, from the data directory (the next run of the
// game); cold, Recast builds it (a level never played on this machine).
// The cold build on its own is timed apart, without the scene around it.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "CareerLevel.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshCache.h"

namespace {

// The busiest career level: the most walkers and cover.
constexpr int kLevel = 20;

// More than a load takes.
constexpr int kMaxFrames = 10;

enum class Cache { Warm, File, Cold };

// A data directory of the benchmark's own, gone afterwards.
struct ScratchDataDirectory {
    std::filesystem::path path;
    ScratchDataDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "longshot-navbench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchDataDirectory() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

void careerLevelLoad(benchmark::State& state, Cache cache) {
    engine::NavMeshCache& shared = engine::NavMeshCache::shared();
    ScratchDataDirectory data;
    if (cache == Cache::File) {
        if (data.path.empty()) {
            state.SkipWithError("no temporary directory");
            return;
        }
        shared.setDataDirectory(data.path);
        // So that the level's first load writes the file.
        shared.forgetMemory();
    }
    bench::withCareerLevel(kLevel, [&](engine::World& world, engine::HeadlessDriver&) {
        engine::NavMesh& nav = engine::NavMesh::of(world);
        const std::string scene = world.scenes().activeSceneName();
        const engine::NavBakeOrigin expected = cache == Cache::Warm   ? engine::NavBakeOrigin::Memory
                                               : cache == Cache::File ? engine::NavBakeOrigin::File
                                                                      : engine::NavBakeOrigin::Recast;
        for (auto _ : state) {
            if (cache != Cache::Warm) {
                state.PauseTiming();
                shared.forgetMemory();
                state.ResumeTiming();
            }
            const engine::SceneId before = world.activeSceneId();
            world.scenes().load(scene);
            // The switch comes at the end of a frame; the mesh in a frame
            // after, once the level's walkers have joined.
            int frames = 0;
            while (world.activeSceneId() == before && frames++ < kMaxFrames) world.frame(1.0 / 60);
            do {
                world.frame(1.0 / 60);
            } while (!nav.hasMesh() && frames++ < kMaxFrames);
            if (!nav.hasMesh() || nav.lastBuild().origin != expected) {
                state.SkipWithError("the level's mesh did not come from where it should");
                break;
            }
        }
        state.counters["polygons"] = nav.lastBuild().polygons;
    });
    shared.setDataDirectory(std::nullopt);
}

void BM_CareerLevelLoadWarmCache(benchmark::State& state) { careerLevelLoad(state, Cache::Warm); }
BENCHMARK(BM_CareerLevelLoadWarmCache)->Unit(benchmark::kMillisecond);

void BM_CareerLevelLoadFromCacheFile(benchmark::State& state) { careerLevelLoad(state, Cache::File); }
BENCHMARK(BM_CareerLevelLoadFromCacheFile)->Unit(benchmark::kMillisecond);

void BM_CareerLevelLoadColdMesh(benchmark::State& state) { careerLevelLoad(state, Cache::Cold); }
BENCHMARK(BM_CareerLevelLoadColdMesh)->Unit(benchmark::kMillisecond);

// Recast's build of the level's mesh from its collected geometry, nothing kept.
void BM_CareerNavMeshFirstBuild(benchmark::State& state) {
    bench::withCareerLevel(kLevel, [&](engine::World& world, engine::HeadlessDriver&) {
        const engine::NavGeometry geometry = engine::NavMesh::collectScene(world);
        engine::NavMesh nav(engine::NavMesh::of(world).settings());
        for (auto _ : state) {
            state.PauseTiming();
            engine::NavMeshCache::shared().forgetMemory();
            state.ResumeTiming();
            if (!nav.build(geometry) || nav.lastBuild().origin != engine::NavBakeOrigin::Recast) {
                state.SkipWithError("the build failed or was not a fresh one");
                break;
            }
        }
        state.counters["polygons"] = nav.lastBuild().polygons;
        state.counters["cells"] = double(nav.lastBuild().gridWidth) * nav.lastBuild().gridHeight;
        state.counters["boxes"] = double(geometry.boxes.size());
        state.counters["meshes"] = double(geometry.meshes.size());
    });
}
BENCHMARK(BM_CareerNavMeshFirstBuild)->Unit(benchmark::kMillisecond);

}  // namespace
