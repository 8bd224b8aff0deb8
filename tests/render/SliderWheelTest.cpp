/*
 * Checks how wheel notches move a slider through FrontEnd::nudgeSliderAt, whose result tells
 * whether a usable slider was under the pointer. The fixture builds a canvas with one slider in
 * the middle of the screen and runs a frame, and the tests then nudge at screen points and read
 * the value back.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/window/FrontEnd.h"

namespace {

using engine::FrontEnd;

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
        world.frame(1.0 / 60);
    }
};

TEST_F(SliderWheel, ANotchMovesTheSliderUnderThePointerAStep) {
    EXPECT_TRUE(FrontEnd::nudgeSliderAt(events, {640, 360}, 2));
    // A notch is a twentieth of the range, 10 / 20 = 0.5, so two give 1.
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "two twentieths of 0…10";
    slider->setWholeNumbers(true);
    // With whole numbers a single notch must move a full 1, not 0.5.
    EXPECT_TRUE(FrontEnd::nudgeSliderAt(events, {640, 360}, -1));
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    // Still true at the end of the range: the slider took the wheel though its value could not
    // change.
    EXPECT_TRUE(FrontEnd::nudgeSliderAt(events, {640, 360}, -3));
    EXPECT_FLOAT_EQ(slider->value(), 0.0f) << "clamped at its end";
}

TEST_F(SliderWheel, NothingMovesBesideTheSliderOrWhenItCannotBeUsed) {
    EXPECT_FALSE(FrontEnd::nudgeSliderAt(events, {100, 100}, 3));
    slider->setInteractable(false);
    EXPECT_FALSE(FrontEnd::nudgeSliderAt(events, {640, 360}, 3));
    // A panel in front of it keeps the wheel off it, as it keeps a finger off.
    slider->setInteractable(true);
    // Created after the slider under the same canvas, so it lies in front, and its 400 × 400 cover
    // the slider's 200 × 40.
    engine::GameObject& panel = world.createObject("Panel", &canvas);
    engine::RectTransform::of(panel).sizeDelta = {400, 400};
    panel.addComponent<engine::Image>();
    world.frame(1.0 / 60);
    EXPECT_FALSE(FrontEnd::nudgeSliderAt(events, {640, 360}, 3));
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

}  // namespace
