// The 3-D view drawn into an offscreen window and read back at the centre:
// what the camera's settings, the culling of back faces and the fog must
// make of a single shape.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/SceneLook.h"
#include "platform/render/gl/SceneRenderer.h"
#include "render/Offscreen.h"

namespace {

constexpr int kSide = 64;
// Background, shape and, in the fog test, fog are pure blue, red and green, so one colour channel
// tells which of them reached the centre pixel.
const engine::Color kBackground{0, 0, 1, 1};
const engine::Color kShape{1, 0, 0, 1};

struct Centre {
    int r, g, b;
};

// `arrange` alters a scene that already has the eye and a box at z = 10, so a case states only its
// difference from that.
struct Case {
    const char* what;
    std::function<void(engine::World&, engine::Camera&, engine::GameObject& shape)> arrange;
    bool shapeShows;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's words instead of the
// object's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class SceneRendererTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        std::string whyNot;
        window_ = rendertest::offscreenWindow(kSide, kSide, whyNot);
        // A skip in SetUp keeps the test body from running, so drawCentre can use `window_`
        // without a null check.
        if (!window_) GTEST_SKIP() << whyNot;
    }

    Centre drawCentre(engine::World& world) {
        engine::gl::SceneRenderer scene;
        engine::SceneLook look;
        look.fallbackColour = kShape;
        int w = 0, h = 0;
        window_->beginFrame(1, 1, w, h);
        scene.draw(world, look, w, h);
        window_->endFrame();
        const auto pixels = window_->readPixels(w, h);
        // Four bytes per pixel, row by row: at 64 × 64 the centre is (32 * 64 + 32) * 4 = 8320,
        // and the alpha byte after the three colours is left out.
        const size_t i = (size_t(h / 2) * size_t(w) + size_t(w / 2)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    std::unique_ptr<engine::GameWindow> window_;
};

TEST_P(SceneRendererTest, CentrePixel) {
    engine::World world;
    engine::GameObject& eye = world.createObject("Eye");
    eye.setTag("MainCamera");
    auto* camera = eye.addComponent<engine::Camera>();
    camera->backgroundColor = kBackground;
    // The target is square, kSide by kSide, so the aspect is 1.
    camera->setAspect(1);
    engine::GameObject& shape = world.createObject("Shape");
    shape.addComponent<engine::BoxCollider>()->size = {2, 2, 2};
    shape.transform().setPosition({0, 0, 10});
    GetParam().arrange(world, *camera, shape);
    // The frame runs after `arrange`, so the world has stepped once with the case's changes before
    // it is drawn.
    world.frame(1.0 / 60);
    const Centre c = drawCentre(world);
    // The shape's red may be darkened by shading, so it needs only to pass 60; the background is
    // unlit and must come back almost exactly as blue.
    if (GetParam().shapeShows) {
        EXPECT_GT(c.r, 60) << GetParam().what;
        EXPECT_LT(c.b, 40) << GetParam().what;
    } else {
        EXPECT_LT(c.r, 10) << GetParam().what;
        EXPECT_GT(c.b, 245) << GetParam().what;
    }
}

const Case kCases[] = {
    {"a box ahead", [](engine::World&, engine::Camera&, engine::GameObject&) {}, true},
    {"a box behind", [](engine::World&, engine::Camera&, engine::GameObject& s) { s.transform().setPosition({0, 0, -10}); },
     false},
    {"a box turned to", [](engine::World&, engine::Camera& c, engine::GameObject& s) {
         s.transform().setPosition({10, 0, 0});
         // A quarter turn about y swings the view from +z to +x, where the box now stands.
         c.transform().setEulerAngles({0, 90, 0});
     }, true},
    {"inside a box: only its back faces, culled",
     [](engine::World&, engine::Camera&, engine::GameObject& s) { s.transform().setPosition({0, 0, 0}); }, false},
    {"inside a sphere: only its back faces, culled",
     [](engine::World&, engine::Camera&, engine::GameObject& s) {
         // The default box would still be drawn around the sphere, so it is switched off first.
         s.getComponent<engine::BoxCollider>()->setEnabled(false);
         s.addComponent<engine::SphereCollider>()->radius = 5;
         // The eye at the origin is 1 from the centre of a sphere of radius 5, so it sees the
         // sphere from within.
         s.transform().setPosition({0, 0, 1});
     }, false},
    {"a sphere ahead",
     [](engine::World&, engine::Camera&, engine::GameObject& s) {
         s.getComponent<engine::BoxCollider>()->setEnabled(false);
         s.addComponent<engine::SphereCollider>()->radius = 1;
     }, true},
    {"past the far plane", [](engine::World&, engine::Camera& c, engine::GameObject&) { c.farClipPlane = 5; }, false},
    {"its layer not in the culling mask",
     [](engine::World&, engine::Camera& c, engine::GameObject& s) {
         s.setLayer(12);
         // Clears bit 12 alone; the other layers stay visible, so only the shape's layer can make
         // it vanish.
         c.cullingMask = ~(1 << 12);
     }, false},
    {"its layer drawn only close by",
     [](engine::World&, engine::Camera& c, engine::GameObject& s) {
         s.setLayer(12);
         // The box's near face is 9 away, beyond the 5 allowed for layer 12 but well inside what
         // the first case shows to be visible.
         c.layerCullDistances[12] = 5;
     }, false},
    {"a trigger", [](engine::World&, engine::Camera&, engine::GameObject& s) {
         s.getComponent<engine::BoxCollider>()->isTrigger = true;
     }, false},
    {"an inactive object", [](engine::World&, engine::Camera&, engine::GameObject& s) { s.setActive(false); }, false},
};

INSTANTIATE_TEST_SUITE_P(Shapes, SceneRendererTest, ::testing::ValuesIn(kCases));

// Thick fog turns a far shape into the fog's colour.
TEST_F(SceneRendererTest, FogHidesAFarShape) {
    engine::World world;
    engine::GameObject& eye = world.createObject("Eye");
    eye.setTag("MainCamera");
    auto* camera = eye.addComponent<engine::Camera>();
    camera->backgroundColor = kBackground;
    engine::GameObject& shape = world.createObject("Shape");
    shape.addComponent<engine::BoxCollider>()->size = {20, 20, 2};
    shape.transform().setPosition({0, 0, 60});
    engine::RenderSettings& fog = engine::RenderSettings::of(world);
    fog.fog = true;
    fog.fogColor = {0, 1, 0, 1};
    // The near face is at 59, so density times distance is 5.9, enough for the fog to cover nearly
    // all of the red.
    fog.fogDensity = 0.1f;
    world.frame(1.0 / 60);
    const Centre c = drawCentre(world);
    EXPECT_GT(c.g, 240);
    EXPECT_LT(c.r, 15);
}

}  // namespace
