// What the desktop adds to a finger: the wheel moves a slider, a key or
// the right button presses an on-screen control.

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRegistry.h"
#include "platform/window/FrontEnd.h"

namespace {

using engine::FrontEnd;

// Puts one slider, running from 0 to 10, in the middle of a 1280 × 720 canvas, so the point (640,
// 360) used by the tests is its centre.
struct SliderWheel : ::testing::Test {
    engine::World world;
    engine::GameObject& canvas = world.createObject("Canvas");
    engine::EventSystem& events = *world.createObject("EventSystem").addComponent<engine::EventSystem>();
    engine::Slider* slider = nullptr;

    SliderWheel() {
        engine::Canvas::setScreenSize({1280, 720});
        canvas.addComponent<engine::Canvas>();
        canvas.addComponent<engine::GraphicRaycaster>();
        // 200 × 40 at the centre: x 540…740, y 340…380.
        engine::GameObject& o = world.createObject("Zoom", &canvas);
        engine::RectTransform::of(o).sizeDelta = {200, 40};
        o.addComponent<engine::Image>();
        slider = o.addComponent<engine::Slider>();
        slider->setMaxValue(10);
        // The tests start only after one frame has run over the new objects.
        world.frame(1.0 / 60);
    }
};

TEST_F(SliderWheel, ANotchMovesTheSliderUnderThePointerAStep) {
    EXPECT_TRUE(FrontEnd::nudgeSliderAt(events, {640, 360}, 2));
    // Two notches of 10 / 20 = 0.5 each take the value from 0 to 1.
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "two twentieths of 0…10";
    slider->setWholeNumbers(true);
    // A twentieth of the range would be 0.5, which a slider of whole numbers cannot hold; one
    // notch down still takes it from 1 to 0.
    EXPECT_TRUE(FrontEnd::nudgeSliderAt(events, {640, 360}, -1));
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    // The result is true although the value stays at 0: it tells that a usable slider was under
    // the pointer, not that it moved.
    EXPECT_TRUE(FrontEnd::nudgeSliderAt(events, {640, 360}, -3));
    EXPECT_FLOAT_EQ(slider->value(), 0.0f) << "clamped at its end";
}

TEST_F(SliderWheel, NothingMovesBesideTheSliderOrWhenItCannotBeUsed) {
    EXPECT_FALSE(FrontEnd::nudgeSliderAt(events, {100, 100}, 3));
    slider->setInteractable(false);
    EXPECT_FALSE(FrontEnd::nudgeSliderAt(events, {640, 360}, 3));
    // A panel in front of it keeps the wheel off it, as it keeps a finger off.
    slider->setInteractable(true);
    // Made after the slider under the same canvas, so it lies in front; 400 × 400 at the centre
    // covers the whole slider.
    engine::GameObject& panel = world.createObject("Panel", &canvas);
    engine::RectTransform::of(panel).sizeDelta = {400, 400};
    panel.addComponent<engine::Image>();
    world.frame(1.0 / 60);
    EXPECT_FALSE(FrontEnd::nudgeSliderAt(events, {640, 360}, 3));
    // The refused notches all pointed up: from 0, a downward one would be clamped and a wrong move
    // would not show.
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

struct ControlShortcut : SliderWheel {
    int clicks = 0;
    engine::Button* button = nullptr;

    ControlShortcut() {
        // A button with its caption, away from the slider.
        engine::GameObject& o = world.createObject("ScopeButton", &canvas);
        engine::RectTransform::of(o).sizeDelta = {140, 140};
        // The centre lands at x 640 + 360 = 1000, so the button spans x 930…1070, clear of the
        // slider's right edge at 740.
        engine::RectTransform::of(o).setAnchoredPosition({360, -60});
        o.addComponent<engine::Image>();
        button = o.addComponent<engine::Button>();
        button->onClick.addListener([this] { ++clicks; });
        engine::GameObject& caption = world.createObject("Text", &o);
        // The caption lies over the button; taking no rays, it cannot be hit in the button's
        // place.
        caption.addComponent<engine::Text>()->raycastTarget = false;
        world.frame(1.0 / 60);
    }
    bool press(const char* name) { return FrontEnd::pressControl(events, engine::UiRegistry::of(world), name); }
};

TEST_F(ControlShortcut, PressesTheNamedControlOnceAsAClick) {
    EXPECT_TRUE(press("ScopeButton"));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(press("NoSuchButton"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlShortcut, AHiddenOrCoveredControlIsNotPressed) {
    button->gameObject().setActive(false);
    EXPECT_FALSE(press("ScopeButton"));
    // Active again, so that the next refusal can only come from the page laid over it.
    button->gameObject().setActive(true);
    engine::GameObject& page = world.createObject("Pauseset", &canvas);
    engine::RectTransform::of(page).sizeDelta = {1280, 720};
    page.addComponent<engine::Image>();
    world.frame(1.0 / 60);
    EXPECT_FALSE(press("ScopeButton")) << "a page in front keeps it from being pressed";
    EXPECT_EQ(clicks, 0);
}

}  // namespace
