// Sprites in the world are the minimap's icons: flat squares laid on the
// ground, seen from a camera high above. Read back from an offscreen
// window: each is its renderer's colour exactly (no light, no fog), it wins
// over the ground it lies on, the nearer of two overlapping ones lies on
// top, and a game that keeps them for framed views keeps them off the
// full-screen view.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/gl/SceneLook.h"
#include "platform/render/gl/SceneRenderer.h"
#include "render/Offscreen.h"

namespace {

constexpr int kSide = 64;
constexpr float kHeight = 100;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

class MapIcon : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        window_ = rendertest::offscreenWindow(kSide, kSide, whyNot);
        if (!window_) GTEST_SKIP() << whyNot;
        scene_ = std::make_unique<engine::gl::SceneRenderer>();
        screen_ = std::make_unique<rendertest::ScreenSize>(kSide, kSide);
        engine::GameObject& eye = world_.createObject("Eye");
        eye.setTag("MainCamera");
        camera_ = eye.addComponent<engine::Camera>();
        // Straight down, world x to the right of the picture.
        eye.transform().setPositionAndRotation({0, kHeight, 0}, engine::math::euler({90, 0, 0}));
        // The ground's top at height 0, where the icons lie; a thick fog
        // that leaves nothing lit of its own colour at this height.
        engine::GameObject& ground = world_.createObject("Ground");
        ground.addComponent<engine::BoxCollider>()->size = {400, 1, 400};
        ground.transform().setPosition({0, -0.5f, 0});
        engine::RenderSettings& fog = engine::RenderSettings::of(world_);
        fog.fog = true;
        fog.fogColor = {0, 1, 0, 1};
        fog.fogDensity = 0.05f;
        look_.fallbackColour = {1, 1, 1, 1};
    }

    engine::SpriteRenderer& icon(const char* name, float x, float side, engine::Color colour) {
        engine::GameObject& o = world_.createObject(name);
        o.transform().setPosition({x, 0, 0});
        o.transform().setLocalScale(engine::Vector3{side});
        auto* s = o.addComponent<engine::SpriteRenderer>();
        s->color = colour;
        return *s;
    }

    // The pixel over world point (x, 0, 0), the eye standing above `eyeX`.
    Rgb at(float x, float eyeX = 0) {
        camera_->transform().setPosition({eyeX, kHeight, 0});
        world_.frame(1.0 / 60);
        int w = 0, h = 0;
        window_->beginFrame(1, 1, w, h);
        scene_->draw(world_, look_, w, h);
        window_->endFrame();
        const std::vector<std::uint8_t> pixels = window_->readPixels(w, h);
        const float halfWidth = kHeight * std::tan(glm::radians(camera_->fieldOfView) * 0.5f);
        const int px = int(float(w) * 0.5f * (1 + (x - eyeX) / halfWidth));
        const size_t i = (size_t(h / 2) * size_t(w) + size_t(px)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    std::unique_ptr<engine::GameWindow> window_;
    std::unique_ptr<engine::gl::SceneRenderer> scene_;
    engine::SceneLook look_;
    engine::World world_;
    engine::Camera* camera_ = nullptr;
    std::unique_ptr<rendertest::ScreenSize> screen_;
};

const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kFog{0, 255, 0};

TEST_F(MapIcon, LiesOnTheGroundInItsOwnColour) {
    icon("Mark", 0, 20, {1, 0, 0, 1});
    EXPECT_EQ(at(0), kRed);
    EXPECT_EQ(at(7), kRed) << "inside its 20-unit square";
    EXPECT_EQ(at(14), kFog) << "outside it, the fogged ground";
}

// Overlapping icons: the one nearer the eye on top, whichever was made first.
TEST_F(MapIcon, TheNearerOfTwoOverlappingIconsLiesOnTop) {
    icon("A", 0, 40, {1, 0, 0, 1});
    icon("B", 30, 40, {0, 0, 1, 1});
    EXPECT_EQ(at(15, 0), kRed);
    EXPECT_EQ(at(15, 30), kBlue);
}

// Icons kept for the framed views: the full-screen view shows the ground.
TEST_F(MapIcon, KeptOffTheFullScreenViewWhenTheGameSaysSo) {
    icon("Mark", 0, 20, {1, 0, 0, 1});
    look_.spritesInFramesOnly = true;
    EXPECT_EQ(at(0), kFog);
}

}  // namespace
