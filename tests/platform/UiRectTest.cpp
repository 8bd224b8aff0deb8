/*
 * Checks where rects under a canvas land in screen pixels, how screen points map back into them,
 * and how images and a layout group settle size, fill and position. The fixture builds one scaled
 * canvas in a world of its own, and its helper hangs rects below a given parent. Only the layout
 * test steps the driver; the others read their results straight after a change, so those must hold
 * without a frame in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/ClassInfo.h"
#include "platform/core/FrameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRegistry.h"

using namespace engine;

namespace {

struct UiRects : ::testing::Test {
    World world;
    HeadlessDriver driver{world};
    GameObject& canvas = world.createObject("Canvas");

    UiRects() {
        Canvas::setScreenSize({1280, 720});
        canvas.addComponent<Canvas>();
        canvas.addComponent<CanvasScaler>();
    }
    // The screen size and the sprite registry are static and outlive the fixture. One test ends at
    // 2560 by 720, another at 1000 by 500 with a sprite registered, and later tests must not
    // inherit that.
    ~UiRects() override {
        Canvas::setScreenSize({1280, 720});
        SpriteRegistry::clear();
    }
    RectTransform& rect(const std::string& name, GameObject& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                        Vector2 position, Vector2 sizeDelta) {
        RectTransform& rt = RectTransform::of(world.createObject(name, &parent));
        rt.setAnchors(anchorMin, anchorMax);
        rt.pivot = pivot;
        rt.setAnchoredPosition(position);
        rt.sizeDelta = sizeDelta;
        return rt;
    }
};

void expectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

}  // namespace

TEST_F(UiRects, ScreenPointsMapIntoLocalPointsAroundThePivot) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Vector2 screenPoint, local;
        Rect screen;
    };
    // In the second case the anchor is the screen centre (640, 360), so the offset puts the pivot
    // at (540, 400), and taking off half of 200 by 100 gives the corner (440, 350). When
    // stretched, the sizeDelta of -100 is added to 1280 by 720, leaving 1180 by 620.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {740, 410}, {100, 50}, {{540, 310}, {200, 100}}},
        {"offset from the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 40}, {200, 100}, {540, 400}, {0, 0},
         {{440, 350}, {200, 100}}},
        // The joystick's background: pinned to the bottom-right corner with its
        // pivot there too, so local x runs over -width…0 and y over 0…height.
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-20, 30}, {300, 200}, {1110, 130}, {-150, 100},
         {{960, 30}, {300, 200}}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}, {50, 50}, {-590, -310},
         {{50, 50}, {1180, 620}}},
        {"top strip, pivot at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 80}, {640, 700}, {0, -10},
         {{0, 630}, {1280, 80}}},
    };
    for (const Case& c : cases) {
        RectTransform& rt = rect(c.what, canvas, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
        // Starts from a value no case expects, so a call that succeeds without writing it fails.
        Vector2 local{-1};
        ASSERT_TRUE(rt.screenPointToLocalPoint(c.screenPoint, local)) << c.what;
        expectNear(local, c.local, c.what);
        expectNear(rt.screenRect().min, c.screen.min, c.what);
        expectNear(rt.screenRect().size, c.screen.size, c.what);
        // The first probe sits exactly on the rect's far corner, 540 + 200 and 310 + 100, and the
        // stretched one on its near corner, so points on those edges must count as inside.
        EXPECT_TRUE(rt.containsScreenPoint(c.screenPoint)) << c.what;
        EXPECT_FALSE(rt.containsScreenPoint(c.screen.min - Vector2{1, 0})) << c.what;
    }
}

TEST_F(UiRects, ParentsScaleAndMoveTheirChildren) {
    RectTransform& panel = rect("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 200});
    // The panel grows around its pivot at (740, 360): doubled to 800 by 400, its corner lies at
    // (340, 160). The child's offset of 10 doubles too, hence the 20 in its expected corner.
    panel.transform().setLocalScale({2, 2, 1});
    RectTransform& child = rect("Child", panel.gameObject(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
    expectNear(child.screenRect().min, {740 - 400 + 20, 360 - 200 + 20}, "child corner");
    expectNear(child.screenRect().size, {100, 100}, "child size doubles");
    Vector2 local;
    ASSERT_TRUE(child.screenPointToLocalPoint({380, 200}, local));
    expectNear(local, {10, 10}, "screen pixels shrink to local units");

    // A close button scaled to nothing cannot be placed or touched.
    panel.transform().setLocalScale({0, 0, 1});
    // At zero scale every local point falls on one screen point, so there is no way back.
    EXPECT_FALSE(child.screenPointToLocalPoint({380, 200}, local));
    EXPECT_FALSE(child.containsScreenPoint(child.screenRect().min));

    GameObject& loose = world.createObject("Loose");
    EXPECT_FALSE(RectTransform::of(loose).screenPointToLocalPoint({0, 0}, local)) << "not under a canvas";
}

TEST_F(UiRects, TheScalerFitsTheReferenceResolutionToTheScreen) {
    RectTransform& rt = rect("Badge", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 100});
    Canvas::setScreenSize({2560, 1440});
    expectNear(rt.screenRect().center(), {1280 + 200, 720}, "twice the reference");
    expectNear(rt.screenRect().size, {400, 200}, "twice the reference");

    // The width ratio is 2 and the height ratio 1. Their base-two logarithms, 1 and 0, average to
    // 0.5, and two to the 0.5 is about 1.414; averaging the ratios themselves would give 1.5.
    Canvas::setScreenSize({2560, 720});  // twice as wide, as tall: halfway in log space
    EXPECT_NEAR(canvas.getComponent<Canvas>()->scaleFactor(), std::sqrt(2.0f), 1e-4);

    canvas.getComponent<CanvasScaler>()->setEnabled(false);
    EXPECT_FLOAT_EQ(canvas.getComponent<Canvas>()->scaleFactor(), 1);
    expectNear(rt.screenRect().size, {200, 100}, "one unit per pixel without the scaler");

    LogCapture log;
    EXPECT_FALSE(Canvas::setScreenSize({0, 720}));
    EXPECT_EQ(Canvas::screenSize(), (Vector2{2560, 720})) << "a bad size keeps the old one";
}

TEST_F(UiRects, NativeSizeComesFromTheSpriteRegistry) {
    ASSERT_TRUE(SpriteRegistry::add("Levelcomplete", {412, 96}));
    RectTransform& rt = rect("Title", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    Image* image = rt.gameObject().addComponent<Image>();
    image->sprite = "Levelcomplete";
    image->setNativeSize();
    expectNear(rt.size(), {412, 96}, "stretched anchors collapse so the size holds");
    // Had the anchors stayed stretched, a width of 412 on 1280 would need a sizeDelta of -868, and
    // a canvas 1000 wide would then show 132 instead of 412.
    Canvas::setScreenSize({1000, 500});
    canvas.getComponent<CanvasScaler>()->setEnabled(false);
    expectNear(rt.size(), {412, 96}, "and it keeps that size on another screen");

    LogCapture log;
    image->sprite = "NoSuchSprite";
    image->setNativeSize();
    expectNear(rt.size(), {412, 96}, "an unknown sprite changes nothing");
    EXPECT_TRUE(log.contains(LogLevel::Warning, "NoSuchSprite"));

    EXPECT_FALSE(SpriteRegistry::add("Flat", {64, 0}));
    EXPECT_FALSE(SpriteRegistry::add("Wild", {std::numeric_limits<float>::quiet_NaN(), 5}));
    EXPECT_FALSE(SpriteRegistry::contains("Flat"));
}

TEST_F(UiRects, FillAmountStaysBetweenZeroAndOne) {
    Image* bar = RectTransform::of(world.createObject("Healthbar", &canvas)).gameObject().addComponent<Image>();
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1) << "full until told otherwise";
    const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {-0.5f, 0}, {1.5f, 1}, {0, 0}, {1, 1}};
    for (auto [in, out] : cases) {
        bar->setFillAmount(in);
        EXPECT_FLOAT_EQ(bar->fillAmount(), out) << in;
    }
    LogCapture log;
    // 0.4 is neither end of the range, so keeping it can't be mistaken for clamping. The capture
    // starts after the clamped writes above, so they are not in the count.
    bar->setFillAmount(0.4f);
    bar->setFillAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.4f) << "not a number keeps the fill";
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);

    // Written by name, as the automation driver does, it still reads clamped.
    const FieldInfo* field = Image::staticClassInfo().findField("fillAmount");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->fromText(*bar, "3"));
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
}

TEST_F(UiRects, HorizontalLayoutFollowsTheLeftPadding) {
    RectTransform& content = rect("ContentGroup", canvas, {0, 0}, {0, 0}, {0, 0}, {0, 100}, {1000, 200});
    auto* group = content.gameObject().addComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    RectTransform& first = rect("Level1", content.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 80});
    RectTransform& hidden = rect("Level2", content.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 80});
    hidden.gameObject().setActive(false);
    // The pivot is the top-left corner here but the centre in the first child, so the layout has
    // to allow for either.
    RectTransform& third = rect("Level3", content.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {150, 80});

    // The content spans x 0 to 1000 and y 100 to 300. The third child lands at 2000 + 100 + 10 =
    // 2110, past the content's right edge; counting the hidden one would give 2220. A plain write
    // to the padding needs a frame to take effect, unlike the setter at the end.
    group->padding.left = 2000;
    driver.advanceFrames(1);
    EXPECT_FLOAT_EQ(first.screenRect().min.x, 2000);
    EXPECT_FLOAT_EQ(third.screenRect().min.x, 2110) << "an inactive child takes no room";
    EXPECT_FLOAT_EQ(first.screenRect().max().y, 300) << "rows hang from the top";

    group->padding.left = 60;
    driver.advanceFrames(1);
    EXPECT_FLOAT_EQ(first.screenRect().min.x, 60);
    EXPECT_FLOAT_EQ(third.screenRect().min.x, 170);
    expectNear(third.size(), {150, 80}, "children keep their size");

    group->setPaddingLeft(0);
    EXPECT_FLOAT_EQ(first.screenRect().min.x, 0) << "at once through the setter";
}
