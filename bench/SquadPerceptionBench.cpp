// One frame of squad soldiers perceiving each other: two teams in facing
// ranks 40 units apart with low walls between some of them, every soldier
// in range of the whole other team. What grows with the number of soldiers
// is the registry pass and the candidate scans; the sight rays are capped
// per frame by the controller.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/squad/Squad.h"

namespace {

using engine::Vector3;

void addSoldier(engine::World& world, float x, bool north) {
    engine::GameObject& root = world.createObject("soldier");
    root.setActive(false);
    root.transform().setPosition({x, 0, north ? 40.f : 0.f});
    root.transform().setRotation(engine::math::euler(0, north ? 180.f : 0.f, 0));
    engine::GameObject& body = world.createObject("Body", &root);
    body.setLayer(10);
    body.transform().setLocalPosition({0, 1, 0});
    body.addComponent<engine::BoxCollider>()->size = {0.5f, 1, 0.3f};
    body.addComponent<engine::SquadHitBox>();
    auto* target = root.addComponent<engine::SquadTarget>();
    target->teamId = north ? 1 : 0;
    target->enemyTeams = {north ? 0 : 1};
    root.addComponent<engine::SquadBrain>();
    root.addComponent<engine::SquadHealth>();
    root.setActive(true);
}

void BM_SquadPerceptionFrame(benchmark::State& state) {
    engine::Log::setThreshold("off");
    engine::Random::seed(5);
    engine::World world;
    world.createObject("Squads").addComponent<engine::SquadController>();
    const int soldiers = int(state.range(0));
    for (int i = 0; i < soldiers; ++i) addSoldier(world, float(i / 2) * 1.5f - float(soldiers) * 0.375f, i % 2 == 1);
    // Walls hiding a part of each rank from the other.
    for (int w = 0; w < soldiers / 20 + 1; ++w) {
        engine::GameObject& wall = world.createObject("Wall");
        wall.transform().setPosition({float(w) * 15.f - float(soldiers) * 0.375f, 1, 20});
        wall.addComponent<engine::BoxCollider>()->size = {4, 2, 0.5f};
    }
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(world);
    // Past the first looks, into steady watching.
    for (int f = 0; f < 120; ++f) world.frame(1.0 / 60);
    const uint64_t raysBefore = physics.raysCast();
    long long frames = 0;
    for (auto _ : state) {
        world.frame(1.0 / 60);
        ++frames;
    }
    state.counters["rays/frame"] = double(physics.raysCast() - raysBefore) / double(frames ? frames : 1);
    state.counters["soldiers"] = soldiers;
}
BENCHMARK(BM_SquadPerceptionFrame)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
