// Downloaded pictures on the screen: a raw image (or an image whose sprite
// is one) shows the texture store's picture by name, follows a replacement,
// and is its plain colour until the picture has arrived.

#include <gtest/gtest.h>

#include <memory>

#include <epoxy/gl.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/TextureStore.h"
#include "platform/render/gl/SceneLook.h"
#include "platform/render/gl/TextCache.h"
#include "platform/render/gl/UiPainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "render/Offscreen.h"

namespace {

// The window, the pretended screen and the index arithmetic in at() share this size, so one canvas
// unit is one pixel in the positions the tests sample.
constexpr int kWidth = 200, kHeight = 100;

struct Rgb {
    int r, g, b;
};

// Two pixels side by side, left and right.
engine::DecodedImage twoPixels(Rgb left, Rgb right) {
    // Width 2, height 1, then four bytes a pixel in the order red, green, blue, alpha. The casts
    // wrap, so a component has to lie in 0 to 255.
    return {2, 1, {std::uint8_t(left.r), std::uint8_t(left.g), std::uint8_t(left.b), 255, std::uint8_t(right.r),
                   std::uint8_t(right.g), std::uint8_t(right.b), 255}};
}

// Each test places pictures under one canvas, calls paint() and then samples with at(). The world
// outlives a paint, so a test can change the scene or the store and paint again to see the
// difference.
class UiPainterPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        window_ = rendertest::offscreenWindow(kWidth, kHeight, whyNot);
        // A skip in SetUp also keeps the test body from running, so no test meets the null
        // pointers left behind when there is no window.
        if (!window_) GTEST_SKIP() << whyNot;
        painter_ = std::make_unique<engine::gl::UiPainter>(
            std::make_unique<engine::gl::TextCache>(engine::gl::TextCache::defaultFontPath()));
        screen_ = std::make_unique<rendertest::ScreenSize>(kWidth, kHeight);
        canvas_ = &world_.createObject("Canvas");
        canvas_->addComponent<engine::Canvas>();
    }

    engine::GameObject& placed(const char* name, engine::Vector2 at, engine::Vector2 size) {
        engine::GameObject& o = world_.createObject(name, canvas_);
        engine::RectTransform& r = engine::RectTransform::of(o);
        // With both anchors and the pivot in the lower-left corner, the position is that corner
        // and sizeDelta is the whole size. {100, 0} with {100, 100} fills the right half of the
        // window.
        r.anchorMin = r.anchorMax = {0, 0};
        r.pivot = {0, 0};
        r.sizeDelta = size;
        r.setAnchoredPosition(at);
        return o;
    }

    // Paints a frame and reads it back.
    void paint() {
        // The world steps once before it is drawn, so changes made since the last paint pass
        // through a frame first.
        world_.frame(1.0 / 60);
        int fw = 0, fh = 0;
        window_->beginFrame(1, 1, fw, fh);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        painter_->draw(world_, look_, fw, fh, 1);
        window_->endFrame();
        pixels_ = window_->readPixels(fw, fh);
    }
    // Pixel (x, y from the bottom) of the last paint.
    Rgb at(int x, int y) const {
        // The read-back starts with the top row while y counts from the bottom, hence the flip.
        // at(10, 50) reads row 49, byte (49 * 200 + 10) * 4 = 39240. paint() has to run first,
        // with x in 0 to 199 and y in 0 to 99.
        const size_t i = (size_t(kHeight - 1 - y) * kWidth + size_t(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }

    engine::World world_;
    engine::GameObject* canvas_ = nullptr;
    // Declared before the painter and so destroyed after it, because members go in reverse order.
    std::unique_ptr<engine::GameWindow> window_;
    std::unique_ptr<engine::gl::UiPainter> painter_;
    engine::SceneLook look_;
    std::vector<std::uint8_t> pixels_;
    std::unique_ptr<rendertest::ScreenSize> screen_;
};

TEST_F(UiPainterPictureTest, ARawImageShowsItsPictureOnceItArrivesAndFollowsAReplacement) {
    auto* raw = placed("MenuAd", {0, 0}, {100, 100}).addComponent<engine::RawImage>();
    raw->colour = {0.5f, 0.5f, 0.5f, 1};
    // The name is set while the store has no such picture, and it is not set again later: the
    // arrival alone has to change what is drawn.
    raw->setTexture("menuad0");
    paint();
    // 0.5 * 255 is 127.5, so 128 with a little room for rounding.
    EXPECT_NEAR(at(10, 50).r, 128, 3) << "no picture yet: the plain colour";
    EXPECT_NEAR(at(90, 50).b, 128, 3);

    // White leaves the picture's own colours as they are; the grey would halve them.
    raw->colour = {1, 1, 1, 1};
    // The two pixels stretch over 100 units, so they meet at x = 50. The samples at 10 and 90 stay
    // well clear of any blending there.
    engine::TextureStore::of(world_).add("menuad0", twoPixels({255, 0, 0}, {0, 0, 255}));
    paint();
    EXPECT_GT(at(10, 50).r, 240);
    EXPECT_LT(at(10, 50).b, 15);
    EXPECT_GT(at(90, 50).b, 240) << "left to right as stored";
    EXPECT_LT(at(90, 50).r, 15);

    // Same name, new content. Both pixels are green, so red at x = 10 could only come from the old
    // upload.
    engine::TextureStore::of(world_).add("menuad0", twoPixels({0, 255, 0}, {0, 255, 0}));
    paint();
    EXPECT_GT(at(10, 50).g, 240) << "the replacement is uploaded";
    EXPECT_LT(at(10, 50).r, 15);
}

TEST_F(UiPainterPictureTest, PicturesAreUprightAndTintedAndAnImageSpriteCanBeOne) {
    // One column, top row white, bottom row black.
    engine::TextureStore::of(world_).add("mg0", {1, 2, {255, 255, 255, 255, 0, 0, 0, 255}});
    auto* image = placed("MoreGames", {100, 0}, {100, 100}).addComponent<engine::Image>();
    image->sprite = "mg0";
    // The tint multiplies: white becomes pure red, and black stays black.
    image->colour = {1, 0, 0, 1};
    paint();
    // y counts from the bottom, so 90 lies in the upper half and 10 in the lower. An upside-down
    // picture would swap the two results.
    EXPECT_GT(at(150, 90).r, 240) << "the top row at the top, tinted red";
    EXPECT_LT(at(150, 90).g, 15);
    EXPECT_LT(at(150, 10).r, 15) << "the bottom row at the bottom";
}

}  // namespace
