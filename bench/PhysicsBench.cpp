// Physics costs: what our query layer adds over Bullet's own ray test on the
// same world, one step of a scene full of casings and rag-doll bones, and a
// frame of a still scene where only a few objects move.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using engine::Vector3;

struct Ray {
    Vector3 origin, direction;
};

// 2 000 boxes over a 200 × 200 field and 10 000 rays across it, the same
// every run.
struct RayScene {
    engine::World world;
    std::vector<Ray> rays;

    RayScene() {
        unsigned state = 12345;
        auto next = [&state] {
            state = state * 1664525u + 1013904223u;
            return float(state >> 8) / float(1u << 24);
        };
        for (int i = 0; i < 2000; ++i) {
            engine::GameObject& o = world.createObject("box");
            o.setLayer(i % 12);
            o.transform().setPosition({next() * 200 - 100, next() * 4, next() * 200 - 100});
            o.addComponent<engine::BoxCollider>()->size = {1 + next() * 2, 1 + next() * 3, 1 + next() * 2};
        }
        for (int i = 0; i < 10000; ++i) {
            Vector3 origin{next() * 200 - 100, 1.5f, next() * 200 - 100};
            float angle = next() * 6.2831853f;
            rays.push_back({origin, {std::cos(angle), next() * 0.1f - 0.05f, std::sin(angle)}});
        }
        world.frame(1.0 / 30);
    }
};

constexpr float kRange = 150;

void BM_RaycastEngine(benchmark::State& state) {
    RayScene scene;
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& r : scene.rays) {
            engine::RaycastHit hit;
            hits += engine::Physics::raycast(r.origin, r.direction, kRange, engine::Physics::kAllLayers, hit);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits/pass"] = double(hits) / double(state.iterations());
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(scene.rays.size()));
}
BENCHMARK(BM_RaycastEngine)->Unit(benchmark::kMillisecond);

void BM_RaycastBulletRaw(benchmark::State& state) {
    RayScene scene;
    btDiscreteDynamicsWorld& bullet = engine::PhysicsWorld::of(scene.world).bullet();
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& r : scene.rays) {
            Vector3 end = r.origin + r.direction * (kRange / glm::length(r.direction));
            btVector3 from = engine::bt::vec(r.origin), to = engine::bt::vec(end);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            bullet.rayTest(from, to, cb);
            hits += cb.hasHit();
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits/pass"] = double(hits) / double(state.iterations());
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(scene.rays.size()));
}
BENCHMARK(BM_RaycastBulletRaw)->Unit(benchmark::kMillisecond);

// 200 small bodies dropped in a heap on a ground box; put back up every 50
// steps so they stay awake and in contact.
void BM_PhysicsStep200DynamicBodies(benchmark::State& state) {
    engine::World world;
    world.createObject("ground").addComponent<engine::BoxCollider>()->size = {60, 1, 60};
    world.find("ground")->transform().setPosition({0, -0.5f, 0});
    std::vector<engine::Rigidbody*> bodies;
    std::vector<Vector3> starts;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject& o = world.createObject("casing");
        Vector3 p{float(i % 10) * 0.6f - 3, 0.5f + float(i / 100) * 0.6f, float((i / 10) % 10) * 0.6f - 3};
        o.transform().setPosition(p);
        if (i % 2)
            o.addComponent<engine::SphereCollider>()->radius = 0.2f;
        else
            o.addComponent<engine::BoxCollider>()->size = {0.1f, 0.1f, 0.4f};
        bodies.push_back(o.addComponent<engine::Rigidbody>());
        starts.push_back(p + Vector3(0, 1, 0));
    }
    world.frame(engine::World::kPhysicsStep);
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 50 == 0) {
            state.PauseTiming();
            for (size_t i = 0; i < bodies.size(); ++i) {
                bodies[i]->transform().setPosition(starts[i]);
                bodies[i]->setVelocity({0, 0, 0});
            }
            state.ResumeTiming();
        }
        world.frame(engine::World::kPhysicsStep);
    }
}
BENCHMARK(BM_PhysicsStep200DynamicBodies)->Unit(benchmark::kMicrosecond);

// A level's worth of scenery that never moves and a few objects that do,
// one frame each: what keeping poses in step costs when almost nothing moved.
void BM_PhysicsFrame2000StillBoxesAnd10Movers(benchmark::State& state) {
    RayScene scene;
    std::vector<engine::Transform*> movers;
    for (int i = 0; i < 10; ++i) {
        engine::GameObject& parent = scene.world.createObject("mover");
        engine::GameObject& part = scene.world.createObject("part", &parent);
        part.transform().setLocalPosition({0, 1, 0});
        part.addComponent<engine::BoxCollider>();
        movers.push_back(&parent.transform());
    }
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        for (size_t i = 0; i < movers.size(); ++i) movers[i]->setPosition({float(i) * 3, 0, std::sin(t) * 5});
        scene.world.frame(1.0 / 60);
    }
}
BENCHMARK(BM_PhysicsFrame2000StillBoxesAnd10Movers)->Unit(benchmark::kMicrosecond);

}  // namespace
