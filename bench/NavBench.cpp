// Navigation costs on a large open level: a
// 200 x 200 ground with obstacles, 50 agents walking across it, or standing
// on their way with hit boxes the physics follows.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/FrameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using engine::Vector3;

// 48 blocks of 4 x 4 (and a few longer walls) scattered on a regular
// pattern, leaving the west and east edges free for the agents.
engine::NavGeometry openLevel() {
    engine::NavGeometry g;
    g.addBox({0, -0.5f, 0}, {100, 0.5f, 100});
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 6; ++j) {
            const float x = -70.f + 20.f * float(i) + float((i * 7 + j * 3) % 5);
            const float z = -75.f + 30.f * float(j) + float((i * 3 + j * 5) % 7);
            const bool wall = (i + j) % 4 == 0;
            g.addBox({x, 1.5f, z}, wall ? Vector3{1, 1.5f, 8} : Vector3{2, 1.5f, 2}, engine::math::euler(0, float(15 * ((i + j) % 6)), 0), false);
        }
    return g;
}

void BM_NavMeshBuild200x200(benchmark::State& state) {
    const engine::NavGeometry g = openLevel();
    engine::NavMesh nav;
    int polygons = 0;
    for (auto _ : state) {
        // Recast's work, not the cache's.
        state.PauseTiming();
        engine::NavMeshCache::shared().forgetMemory();
        state.ResumeTiming();
        if (!nav.build(g) || nav.lastBuild().origin != engine::NavBakeOrigin::Recast) state.SkipWithError("build failed");
        polygons = nav.lastBuild().polygons;
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavMeshBuild200x200)->Unit(benchmark::kMillisecond);

void BM_Nav50AgentsCrossingFrame(benchmark::State& state) {
    engine::Log::setThreshold("off");
    engine::Random::seed(3);
    engine::World world;
    engine::NavMesh& nav = engine::NavMesh::of(world);
    if (!nav.build(openLevel())) state.SkipWithError("build failed");
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 50; ++i) {
        engine::GameObject& o = world.createObject("walker");
        const float z = -90.f + 3.6f * float(i);
        o.transform().setPosition({i % 2 ? -95.f : 95.f, 0, z});
        auto* a = o.addComponent<engine::NavMeshAgent>();
        a->speed = 4;
        agents.push_back(a);
    }
    world.frame(1.0 / 60);
    for (size_t i = 0; i < agents.size(); ++i) {
        const Vector3 p = agents[i]->transform().position();
        agents[i]->SetDestination({-p.x, 0, -p.z});
    }
    // Past the first plans, into steady walking.
    for (int f = 0; f < 30; ++f) world.frame(1.0 / 60);
    std::vector<Vector3> start;
    for (engine::NavMeshAgent* a : agents) start.push_back(a->transform().position());
    long long turnedBack = 0;
    for (auto _ : state) {
        world.frame(1.0 / 60);
        for (engine::NavMeshAgent* a : agents)
            if (a->remainingDistance() == 0) {
                const Vector3 p = a->transform().position();
                a->SetDestination({-p.x, 0, -p.z});
                ++turnedBack;
            }
    }
    state.counters["arrivals"] = double(turnedBack);
    double walked = 0;
    for (size_t i = 0; i < agents.size(); ++i) walked += glm::distance(start[i], agents[i]->transform().position());
    state.counters["mean_walked_m"] = walked / double(agents.size());
}
// A fixed count: how much of the time the walkers spend bunched in the middle
// depends on how far they got, so a count chosen by the timer would weigh a
// different walk on every machine.
BENCHMARK(BM_Nav50AgentsCrossingFrame)->Unit(benchmark::kMicrosecond)->Iterations(6000);

// Soldiers crouching or firing hold on their way to cover most of a fight:
// the crowd still steps them, but nothing of theirs moves.
void BM_Nav50AgentsHoldingWithHitBoxesFrame(benchmark::State& state) {
    engine::Log::setThreshold("off");
    engine::Random::seed(3);
    engine::World world;
    engine::PhysicsWorld::of(world);
    engine::NavMesh& nav = engine::NavMesh::of(world);
    if (!nav.build(openLevel())) state.SkipWithError("build failed");
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 50; ++i) {
        engine::GameObject& o = world.createObject("holder");
        o.transform().setPosition({i % 2 ? -95.f : 95.f, 0, -90.f + 3.6f * float(i)});
        for (int b = 0; b < 8; ++b) {
            engine::GameObject& box = world.createObject("hitbox", &o);
            box.transform().setLocalPosition({0, 0.2f * float(b + 1), 0});
            box.addComponent<engine::BoxCollider>()->size = {0.3f, 0.2f, 0.3f};
        }
        auto* a = o.addComponent<engine::NavMeshAgent>();
        a->speed = 4;
        agents.push_back(a);
    }
    world.frame(1.0 / 60);
    for (engine::NavMeshAgent* a : agents) {
        const Vector3 p = a->transform().position();
        a->SetDestination({-p.x, 0, -p.z});
    }
    for (int f = 0; f < 30; ++f) world.frame(1.0 / 60);
    for (engine::NavMeshAgent* a : agents) a->Stop();
    for (int f = 0; f < 30; ++f) world.frame(1.0 / 60);
    for (auto _ : state) world.frame(1.0 / 60);
}
BENCHMARK(BM_Nav50AgentsHoldingWithHitBoxesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
