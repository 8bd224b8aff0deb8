// Frame loop overhead: what the engine itself costs per frame before any
// game code does real work.

#include <benchmark/benchmark.h>

#include "platform/core/ClassInfo.h"
#include "platform/core/FrameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

// Times the bare frame loop with a component whose hooks do next to nothing. One benchmark steps a
// thousand of them, one adds a pending delayed call and a waiting routine to each, and one copies
// and destroys a small object tree. Each builds its world before the timed loop.
class EmptyFrame : public engine::Component {
    ENGINE_COMPONENT(EmptyFrame, engine::Component)
public:
    int frames = 0;
    void onFrame() override { ++frames; }
    void Tick() {}
    // The endless loop keeps the routine from finishing: after each wait it goes straight into the
    // next.
    engine::Routine Wait() {
        for (;;) co_await engine::WaitSeconds(1000);
    }
};
ENGINE_CLASS_TABLE(EmptyFrame, b.op("Tick", &EmptyFrame::Tick))

void BM_Frame1000Components(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i) world.createObject("o" + std::to_string(i)).addComponent<EmptyFrame>();
    world.frame(1.0 / 60);
    for (auto _ : state) world.frame(1.0 / 60);
}
BENCHMARK(BM_Frame1000Components);

void BM_Frame1000DelayedCallsAnd1000Routines(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i) {
        auto* c = world.createObject("o" + std::to_string(i)).addComponent<EmptyFrame>();
        // At 1/60 s a frame, 1e6 seconds is 60 million frames away, so the call stays pending
        // while frames are timed.
        c->invoke("Tick", 1e6);
        c->startRoutine(c->Wait());
    }
    world.frame(1.0 / 60);
    for (auto _ : state) world.frame(1.0 / 60);
}
BENCHMARK(BM_Frame1000DelayedCallsAnd1000Routines);

void BM_Instantiate10ObjectTree(benchmark::State& state) {
    engine::World world;
    auto& proto = world.createObject("proto");
    // Nine children and the root make the ten objects; only the children carry the component.
    for (int i = 0; i < 9; ++i) world.createObject("child", &proto).addComponent<EmptyFrame>();
    for (auto _ : state) {
        auto& copy = world.instantiate(proto);
        world.destroy(copy);
        // Timed with the copy and the destroy; zero length adds no game time.
        world.frame(0);
    }
}
BENCHMARK(BM_Instantiate10ObjectTree);

}  // namespace
