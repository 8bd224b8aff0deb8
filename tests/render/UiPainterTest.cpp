// The UI painted into an offscreen window and read back: fill amounts cut
// bars, canvases stack in their order, a sprite's look picks its shape.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include <epoxy/gl.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/SceneLook.h"
#include "platform/render/gl/TextCache.h"
#include "platform/render/gl/UiPainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "render/Offscreen.h"

namespace {

constexpr int kWidth = 200, kHeight = 100;

struct Rgb {
    int r, g, b;
};

// Each test builds its own world, sets look_ if it needs sprite shapes, and asks paint() for
// pixels. The first request draws the frame and the later ones read the same copy.
class UiPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        window_ = rendertest::offscreenWindow(kWidth, kHeight, whyNot);
        // Without a window the test is skipped, body included, so painter_ and pixels_ are not
        // touched while empty.
        if (!window_) GTEST_SKIP() << whyNot;
        painter_ = std::make_unique<engine::gl::UiPainter>(
            std::make_unique<engine::gl::TextCache>(engine::gl::TextCache::defaultFontPath()));
        screen_ = std::make_unique<rendertest::ScreenSize>(kWidth, kHeight);
    }

    engine::GameObject& canvas(engine::World& w, const char* name, int order) {
        engine::GameObject& c = w.createObject(name);
        // The order is given per canvas, so a test can create canvases in one order and stack them
        // in another.
        c.addComponent<engine::Canvas>()->sortingOrder = order;
        return c;
    }
    // A rect at its lower-left corner (x, y from the bottom) of w × h pixels.
    engine::Image& image(engine::GameObject& parent, engine::Vector2 at, engine::Vector2 size, engine::Color colour,
                         const char* sprite = "") {
        engine::GameObject& o = parent.world().createObject("Image", &parent);
        engine::RectTransform& r = engine::RectTransform::of(o);
        // Anchors and pivot in the lower-left corner make sizeDelta the full size, independent of
        // the parent's size.
        r.anchorMin = r.anchorMax = {0, 0};
        r.pivot = {0, 0};
        r.sizeDelta = size;
        r.setAnchoredPosition(at);
        auto* i = o.addComponent<engine::Image>();
        i->colour = colour;
        i->sprite = sprite;
        return *i;
    }

    // Pixel (x, y from the bottom).
    Rgb paint(engine::World& w, int x, int y) {
        // Only the first call draws. The scene and look_ have to be complete by then, since a
        // later change would not show in pixels_. It also keeps the loop over 20,000 pixels in the
        // text test down to a single frame.
        if (!painted_) {
            w.frame(1.0 / 60);
            int fw = 0, fh = 0;
            window_->beginFrame(1, 1, fw, fh);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            painter_->draw(w, look_, fw, fh, 1);
            window_->endFrame();
            pixels_ = window_->readPixels(fw, fh);
            painted_ = true;
        }
        // Rows come top first and y counts from the bottom. Pixel (2, 2) is in row 97, at byte (97
        // * 200 + 2) * 4 = 77608.
        const size_t i = (size_t(kHeight - 1 - y) * kWidth + size_t(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }

    // Stands before the painter so that it is destroyed after it.
    std::unique_ptr<engine::GameWindow> window_;
    std::unique_ptr<engine::gl::UiPainter> painter_;
    engine::SceneLook look_;
    std::vector<std::uint8_t> pixels_;
    // Starts false for every test, as GoogleTest makes a new fixture object for each.
    bool painted_ = false;
    std::unique_ptr<rendertest::ScreenSize> screen_;
};

TEST_F(UiPainterTest, AFillAmountCutsTheBarFromTheLeft) {
    engine::World w;
    engine::GameObject& c = canvas(w, "HUD", 0);
    // The bar runs from x = 20 to 120, and 0.3 of its 100 pixels ends at x = 50. The samples at 48
    // and 52 sit two pixels on either side of the cut, and y = 50 is the middle of its height.
    image(c, {20, 40}, {100, 20}, {0, 1, 0, 1}).setFillAmount(0.3f);
    EXPECT_GT(paint(w, 22, 50).g, 240);
    EXPECT_GT(paint(w, 48, 50).g, 240);
    EXPECT_LT(paint(w, 52, 50).g, 10) << "past 30 % of the bar";
    EXPECT_LT(paint(w, 100, 50).g, 10);
}

TEST_F(UiPainterTest, AHigherSortingOrderDrawsInFrontWhateverTheSceneOrder) {
    engine::World w;
    // The front canvas is created first, so drawing in creation order would put blue on top and
    // fail the test.
    engine::GameObject& front = canvas(w, "Front", 5);
    engine::GameObject& back = canvas(w, "Back", 1);
    image(front, {0, 0}, {100, 100}, {1, 0, 0, 1});
    image(back, {50, 0}, {100, 100}, {0, 0, 1, 1});
    // Red covers x from 0 to 100 and blue from 50 to 150. 75 lies in both, while 125 lies in blue
    // alone and shows that the back canvas was drawn at all.
    const Rgb overlap = paint(w, 75, 50);
    EXPECT_GT(overlap.r, 240);
    EXPECT_LT(overlap.b, 10);
    EXPECT_GT(paint(w, 125, 50).b, 240);
}

TEST_F(UiPainterTest, TheScopeSightIsClearInsideAndBlackAround) {
    // The star lets one entry cover a family of names; the image below is called Scope_3.
    look_.sprites = {{"Scope_*", engine::SpriteShape::ScopeSight, {1, 1, 1, 1}}};
    engine::World w;
    engine::GameObject& c = canvas(w, "HUD", 0);
    image(c, {0, 0}, {kWidth, kHeight}, {0.5f, 0.5f, 0.5f, 1});  // the view behind
    // Added after the grey image on the same canvas, so it is painted over it.
    image(c, {0, 0}, {kWidth, kHeight}, {1, 1, 1, 1}, "Scope_3");
    // (120, 70) is about 28 pixels from the centre (100, 50), inside the radius of 46. The corner
    // lies far outside it.
    const Rgb inside = paint(w, 100 + 20, 50 + 20), corner = paint(w, 2, 2);
    EXPECT_NEAR(inside.r, 128, 3) << "the view shows through the glass";
    EXPECT_LT(corner.r, 5);
    EXPECT_LT(paint(w, 100 + 49, 50).r, 5) << "just past the rim (radius 46 of 100)";
}

// The crosshair takes the colour the game gives it (red over a soldier).
TEST_F(UiPainterTest, TheCrosshairIsFourStrokesInItsColourAroundAClearMiddle) {
    look_.sprites = {{"Crosshair", engine::SpriteShape::Crosshair, {1, 1, 1, 1}}};
    engine::World w;
    engine::GameObject& c = canvas(w, "HUD", 0);
    // The box spans 76 to 124 across and 26 to 74 up, which puts its middle at (100, 50).
    image(c, {76, 26}, {48, 48}, {1, 0, 0, 1}, "Crosshair");
    // One point on each stroke, 15 pixels from the middle. The first pair names its type so that
    // the plain braces after it can be read as pairs too.
    for (auto [x, y] : {std::pair{100, 50 + 15}, {100, 50 - 15}, {100 + 15, 50}, {100 - 15, 50}}) {
        const Rgb p = paint(w, x, y);
        EXPECT_GT(p.r, 240) << x << ", " << y;
        EXPECT_LT(p.g, 10) << x << ", " << y;
    }
    EXPECT_LT(paint(w, 100, 50).r, 10) << "the middle stays clear";
    // (115, 65) is as far out both ways as the strokes' own samples, so a filled square or disc
    // would light it.
    EXPECT_LT(paint(w, 100 + 15, 50 + 15).r, 10) << "between the strokes";
}

TEST_F(UiPainterTest, TextIsDrawnInItsColourInsideItsRect) {
    engine::World w;
    engine::GameObject& c = canvas(w, "HUD", 0);
    engine::GameObject& o = w.createObject("Label", &c);
    // The rect is centred on the canvas: 40 high in 100 gives rows 30 to 69, the band the loop
    // below uses.
    engine::RectTransform::of(o).sizeDelta = {180, 40};
    auto* t = o.addComponent<engine::Text>();
    t->text = "MMMM";
    t->fontSize = 30;
    t->colour = {1, 1, 0, 1};
    int yellow = 0, elsewhere = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgb p = paint(w, x, y);
            // Strict enough to leave out half-covered edge pixels of the letters, which are
            // darker.
            const bool lit = p.r > 200 && p.g > 200 && p.b < 60;
            // Dim pixels within the band count for neither total. Outside it, anything above 10 in
            // one channel is a stray. Only the rows are checked, not the left and right ends of
            // the rect.
            if (y >= 30 && y < 70) yellow += lit;
            else elsewhere += p.r > 10 || p.g > 10 || p.b > 10;
        }
    EXPECT_GT(yellow, 200);
    EXPECT_EQ(elsewhere, 0);
}

}  // namespace
