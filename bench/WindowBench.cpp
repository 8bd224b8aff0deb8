// The window front end's CPU side: walking the scene and submitting one
// draw per object, and painting a HUD's worth of UI, at 1280 × 720. The GPU
// work is waited for outside the timing. Needs a display (run under
// xvfb-run); without one the benchmark says so and is skipped.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/SceneLook.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/render/gl/TextCache.h"
#include "platform/render/gl/UiPainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/window/GameWindow.h"

namespace {

// Soldiers' parts, crates and props spread over the view, as in a busy mission.
void buildScene(engine::World& world, int objects) {
    engine::GameObject& cam = world.createObject("LookCamera");
    cam.setTag("MainCamera");
    cam.addComponent<engine::Camera>();
    cam.transform().setPosition({0, 1.7f, -40});
    for (int i = 0; i < objects; ++i) {
        engine::GameObject& o = world.createObject("Part" + std::to_string(i));
        // 25 columns from x -36 to 36, rows 4 apart in depth, heights cycling through four steps
        // by row. Object 30 is column 5 of row 1, at (-21, 1.5, 4).
        o.transform().setPosition({float(i % 25) * 3 - 36, 0.5f + float((i / 25) % 4), float(i / 25) * 4});
        switch (i % 3) {
            case 0: o.addComponent<engine::BoxCollider>()->size = {1, 1.5f, 0.6f}; break;
            case 1: o.addComponent<engine::SphereCollider>()->radius = 0.3f; break;
            default: o.addComponent<engine::CapsuleCollider>()->height = 1.8f; break;
        }
    }
    engine::GameObject& canvas = world.createObject("HUD");
    canvas.addComponent<engine::Canvas>();
    for (int i = 0; i < 20; ++i) {
        engine::GameObject& e = world.createObject("Image" + std::to_string(i), &canvas);
        engine::RectTransform::of(e).sizeDelta = {120, 60};
        // Four rows of five, 200 apart across and 100 up: image 7 is column 2 of row 1, at (0,
        // -100).
        engine::RectTransform::of(e).setAnchoredPosition({float(i % 5) * 200 - 400, float(i / 5) * 100 - 200});
        e.addComponent<engine::Image>()->setFillAmount(0.5f);
    }
    for (int i = 0; i < 10; ++i) {
        engine::GameObject& e = world.createObject("Label" + std::to_string(i), &canvas);
        engine::RectTransform::of(e).sizeDelta = {300, 50};
        // Labels are 50 tall and 50 apart, from -250 to 200, so they stack without overlapping.
        engine::RectTransform::of(e).setAnchoredPosition({0, float(i) * 50 - 250});
        e.addComponent<engine::Text>()->text = "Kills " + std::to_string(i) + " / 10";
    }
    // The only frame the world runs. The timed loop just draws, so the scene stays still and no
    // game logic enters the figure.
    world.frame(1.0 / 60);
}

void BM_WindowDrawSubmission(benchmark::State& state) {
    engine::Log::setThreshold("off");
    std::unique_ptr<engine::GameWindow> window;
    // Creating the window throws when there is no display; catching it turns that into a skipped
    // benchmark, so the others still run.
    try {
        engine::GameWindow::Options options;
        options.hidden = true;
        // Keeps waits for the display's refresh out of the timing.
        options.vsync = false;
        window = std::make_unique<engine::GameWindow>(options);
    } catch (const std::exception& e) {
        state.SkipWithError((std::string("no window (run under xvfb-run): ") + e.what()).c_str());
        return;
    }
    {
        engine::World world;
        buildScene(world, int(state.range(0)));
        // Declared after the window, so the renderers are destroyed first, while the window they
        // draw to still exists.
        engine::gl::SceneRenderer scene;
        engine::gl::UiPainter ui(std::make_unique<engine::gl::TextCache>(engine::gl::TextCache::defaultFontPath()));
        const engine::SceneLook look;
        int w = 0, h = 0;
        for (auto _ : state) {
            // Fills in w and h, which start at zero and which both draws below need, so it has to
            // come first.
            window->beginFrame(1, 1, w, h);
            scene.draw(world, look, w, h, 1, state.range(1) != 0);
            ui.draw(world, look, w, h, 1);
            state.PauseTiming();
            // Blocks until the GPU is done. Without it commands would queue up from frame to
            // frame, and a later submission could stall inside the timed part.
            glFinish();
            state.ResumeTiming();
        }
        state.counters["objects"] = scene.drawnObjects();
        state.counters["graphics"] = ui.drawnGraphics();
    }
}
// Second argument: the sun's shadows (the high quality level).
BENCHMARK(BM_WindowDrawSubmission)->Args({500, 0})->Args({500, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
