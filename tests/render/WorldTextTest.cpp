// Texts standing in the world, drawn into an offscreen window and read
// back: where the camera sees one it stands at its point in its renderer's
// colour, as tall as its line is at that distance; where the camera would
// not draw a shape there, it draws no text either.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/gl/SceneLook.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/render/gl/TextCache.h"
#include "platform/render/gl/UiPainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "render/Offscreen.h"
#include "support/AllocationCount.h"

namespace {

constexpr int kSide = 128;

// The rows and columns of the picture that hold text pixels.
struct Ink {
    int pixels = 0;
    int top = kSide, bottom = -1, left = kSide, right = -1;
    int height() const { return pixels ? bottom - top + 1 : 0; }
    int centreX() const { return (left + right) / 2; }
    int centreY() const { return (top + bottom) / 2; }
};

struct Arrange {
    const char* what;
    std::function<void(engine::Camera&, engine::GameObject& label, engine::TextMesh&)> arrange;
    bool shows;
};

void PrintTo(const Arrange& c, std::ostream* os) { *os << c.what; }

class WorldText : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        window_ = rendertest::offscreenWindow(kSide, kSide, whyNot);
        if (!window_) GTEST_SKIP() << whyNot;
        scene_ = std::make_unique<engine::gl::SceneRenderer>();
        painter_ = std::make_unique<engine::gl::UiPainter>(
            std::make_unique<engine::gl::TextCache>(engine::gl::TextCache::defaultFontPath()));
        screen_ = std::make_unique<rendertest::ScreenSize>(kSide, kSide);
        engine::GameObject& eye = world_.createObject("Eye");
        eye.setTag("MainCamera");
        camera_ = eye.addComponent<engine::Camera>();
        camera_->backgroundColor = {0, 0, 1, 1};
        label_ = &world_.createObject("Label");
        label_->transform().setPosition({0, 0, 10});
        text_ = label_->addComponent<engine::TextMesh>();
        text_->text = "8";
        text_->characterSize = 1;
        text_->color = {0, 1, 0, 1};
    }

    // The green of the text, over the blue background (y from the top).
    Ink draw() {
        world_.frame(1.0 / 60);
        int w = 0, h = 0;
        window_->beginFrame(1, 1, w, h);
        scene_->draw(world_, look_, w, h);
        painter_->draw(world_, look_, w, h, 1, scene_->labels());
        window_->endFrame();
        const std::vector<std::uint8_t> pixels = window_->readPixels(w, h);
        Ink ink;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
                if (pixels[i + 1] < 128 || pixels[i] > 60) continue;
                ++ink.pixels;
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
        return ink;
    }

    std::unique_ptr<engine::GameWindow> window_;
    std::unique_ptr<engine::gl::SceneRenderer> scene_;
    std::unique_ptr<engine::gl::UiPainter> painter_;
    engine::SceneLook look_;
    engine::World world_;
    engine::Camera* camera_ = nullptr;
    engine::GameObject* label_ = nullptr;
    engine::TextMesh* text_ = nullptr;
    std::unique_ptr<rendertest::ScreenSize> screen_;
};

class WorldTextSeen : public WorldText, public ::testing::WithParamInterface<Arrange> {};

TEST_P(WorldTextSeen, ShowsOnlyWhereTheCameraDrawsItsLayer) {
    GetParam().arrange(*camera_, *label_, *text_);
    const Ink ink = draw();
    if (GetParam().shows) {
        EXPECT_GT(ink.pixels, 10);
        // Centred on its point, the middle of the view.
        EXPECT_NEAR(ink.centreX(), kSide / 2, 3);
        EXPECT_NEAR(ink.centreY(), kSide / 2, 3);
    } else {
        EXPECT_EQ(ink.pixels, 0);
    }
}

const Arrange kSeen[] = {
    {"ahead", [](engine::Camera&, engine::GameObject&, engine::TextMesh&) {}, true},
    {"behind the camera",
     [](engine::Camera&, engine::GameObject& l, engine::TextMesh&) { l.transform().setPosition({0, 0, -10}); }, false},
    {"nearer than the near plane",
     [](engine::Camera& c, engine::GameObject& l, engine::TextMesh&) {
         c.nearClipPlane = 1;
         l.transform().setPosition({0, 0, 0.5f});
     }, false},
    {"past the far plane", [](engine::Camera& c, engine::GameObject&, engine::TextMesh&) { c.farClipPlane = 8; }, false},
    {"its layer drawn only close by",
     [](engine::Camera& c, engine::GameObject& l, engine::TextMesh&) {
         l.setLayer(12);
         c.layerCullDistances[12] = 8;
     }, false},
    {"its layer drawn farther than it stands",
     [](engine::Camera& c, engine::GameObject& l, engine::TextMesh&) {
         l.setLayer(12);
         c.layerCullDistances[12] = 12;
     }, true},
    {"its layer not in the culling mask",
     [](engine::Camera& c, engine::GameObject& l, engine::TextMesh&) {
         l.setLayer(12);
         c.cullingMask = ~(1 << 12);
     }, false},
    {"its renderer off", [](engine::Camera&, engine::GameObject&, engine::TextMesh& t) { t.setEnabled(false); }, false},
    {"its object inactive", [](engine::Camera&, engine::GameObject& l, engine::TextMesh&) { l.setActive(false); }, false},
    {"no text", [](engine::Camera&, engine::GameObject&, engine::TextMesh& t) { t.text.clear(); }, false},
    {"fully faded", [](engine::Camera&, engine::GameObject&, engine::TextMesh& t) { t.color.w = 0; }, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, WorldTextSeen, ::testing::ValuesIn(kSeen));

// Twice as far is half as tall; twice the character size twice as tall;
// the colour is the renderer's. A walk through many distances renders the
// text only at a few sizes.
TEST_F(WorldText, StandsInTheWorldAtItsSizeAndColour) {
    text_->characterSize = 3;
    const int at10 = draw().height();
    label_->transform().setPosition({0, 0, 20});
    const int at20 = draw().height();
    text_->characterSize = 6;
    const int at20Double = draw().height();
    ASSERT_GT(at20, 8);
    EXPECT_NEAR(double(at10) / at20, 2.0, 0.35);
    EXPECT_NEAR(double(at20Double) / at20, 2.0, 0.35);

    const long long before = painter_->text().renders();
    text_->characterSize = 3;
    for (int step = 0; step < 40; ++step) {
        label_->transform().setPosition({0, 0, 8 + 0.125f * float(step)});
        EXPECT_GT(draw().pixels, 0);
    }
    EXPECT_LE(painter_->text().renders() - before, 3) << "a new texture at every distance";
}

// A camera drawn into a frame keeps its texts inside it, at the frame's
// place on the screen.
TEST_F(WorldText, AFramedViewKeepsItsTextInItsFrame) {
    // The full-screen view looks away; the map's view, drawn after it, goes
    // into the bottom-left quarter of the screen.
    camera_->transform().setEulerAngles({0, 180, 0});
    engine::GameObject& mapEye = world_.createObject("MapEye");
    auto* map = mapEye.addComponent<engine::Camera>();
    map->depth = 1;
    engine::GameObject& canvas = world_.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::GameObject& frame = world_.createObject("Frame", &canvas);
    engine::RectTransform& r = engine::RectTransform::of(frame);
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0, 0};
    r.sizeDelta = {kSide / 2, kSide / 2};
    r.setAnchoredPosition({0, 0});
    look_.cameras = {{"MapEye", false, "Frame"}};
    // At the frame's right edge: half of the text would spill over it.
    label_->transform().setPosition({5.5f, 0, 10});
    text_->text = "88";
    text_->characterSize = 2;
    const Ink ink = draw();
    ASSERT_GT(ink.pixels, 5);
    EXPECT_GE(ink.top, kSide / 2) << "above the frame";
    EXPECT_LE(ink.right, kSide / 2 - 1) << "right of the frame";
    EXPECT_GE(ink.right, kSide / 2 - 3) << "cut at the frame's edge, not before it";
}

// A warm frame of a view with texts standing in it and icons lying on the
// ground allocates nothing, in the scene renderer or the painter.
TEST_F(WorldText, AWarmFrameAllocatesNothing) {
    for (int i = 0; i < 12; ++i) {
        engine::GameObject& o = world_.createObject("Soldier");
        o.transform().setPosition({float(i % 4) * 2 - 3, float(i / 4) - 1, 12});
        auto* t = o.addComponent<engine::TextMesh>();
        t->text = std::to_string(i + 1);
        o.addComponent<engine::SpriteRenderer>()->color = {1, 0, 0, 1};
    }
    int w = 0, h = 0;
    auto frame = [&] {
        window_->beginFrame(1, 1, w, h);
        scene_->draw(world_, look_, w, h);
        painter_->draw(world_, look_, w, h, 1, scene_->labels());
        window_->endFrame();
    };
    world_.frame(1.0 / 60);
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_GE(scene_->labels().size(), 12u);
    const long before = testsupport::allocationCount();
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(testsupport::allocationCount() - before, 0);
}

}  // namespace
