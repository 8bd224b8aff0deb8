// Panels sliding in from each side, and again from their place when shown
// a second time before the first slide ended.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "menus/Canvashandler.h"
#include "menus/MoveEffectHandler.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "support/GameFixture.h"

namespace {

// Drives MoveEffectHandler and Canvashandler by switching their objects on and off, then reads
// back positions and component switches. The slide tests set the panel's place and the handler's
// fields while the panel is off, because switching it on is what begins the slide. The driver then
// runs frames or seconds: after one frame the panel has to stand far out on its side, and after
// the whole slide back at its place.
struct Panels : testsupport::GameFixture {};

}  // namespace

TEST_F(Panels, APanelComesInFromItsSideAndRestsWhereItWas) {
    // The start is the rest place (10, 20) moved by 1500 along one axis: Up gives 20 + 1500 =
    // 1520, Left gives 10 - 1500 = -1490, and the other coordinate stays.
    const std::pair<MoveMode, engine::Vector3> cases[] = {{MoveMode::Up, {10, 1520, 0}},
                                                          {MoveMode::Down, {10, -1480, 0}},
                                                          {MoveMode::Left, {-1490, 20, 0}},
                                                          {MoveMode::Right, {1510, 20, 0}}};
    for (auto [mode, start] : cases) {
        auto& panel = world.createObject(fmt::format("Panel{}", int(mode)));
        engine::RectTransform::of(panel);
        panel.setActive(false);
        panel.transform().setLocalPosition({10, 20, 0});
        auto* move = panel.addComponent<MoveEffectHandler>();
        move->_moveMode = mode;
        move->moveTime = 0.4f;
        move->moveDelay = 0.2f;
        panel.setActive(true);
        driver.advanceFrames(1);
        const engine::Vector3 p = panel.transform().localPosition();
        EXPECT_NEAR(p.x, start.x, 1e-3f) << int(mode);
        EXPECT_NEAR(p.y, start.y, 1e-3f) << int(mode);
        // Delay and slide take 0.2 + 0.4 = 0.6 seconds together, so 0.7 more is past the end.
        driver.advanceSeconds(0.7);
        EXPECT_NEAR(panel.transform().localPosition().x, 10, 1e-3f) << int(mode);
        EXPECT_NEAR(panel.transform().localPosition().y, 20, 1e-3f) << int(mode);
    }
}

TEST_F(Panels, HiddenMidSlideAndShownAgainItSlidesFromItsOwnPlace) {
    auto& panel = world.createObject("Panel");
    engine::RectTransform::of(panel);
    panel.setActive(false);
    panel.transform().setLocalPosition({0, 50, 0});
    auto* move = panel.addComponent<MoveEffectHandler>();
    move->_moveMode = MoveMode::Right;
    move->moveTime = 1;
    panel.setActive(true);
    driver.advanceSeconds(0.5);
    panel.setActive(false);
    panel.setActive(true);
    // The panel was switched off half way through its one-second slide, away from its place.
    // Taking that position as the new rest place would leave it displaced after the second slide.
    EXPECT_EQ(move->_InitialPosition, (engine::Vector3{0, 50, 0}));
    driver.advanceFrames(1);
    EXPECT_GT(panel.transform().localPosition().x, 1400);
    driver.advanceSeconds(1.1);
    EXPECT_NEAR(panel.transform().localPosition().x, 0, 1e-3f);
}

TEST_F(Panels, ACanvasIsDrawnAndTouchableOnlyWhileItsObjectIsOn) {
    auto& root = world.createObject("PopupCanvas");
    auto* canvas = root.addComponent<engine::Canvas>();
    auto* raycaster = root.addComponent<engine::GraphicRaycaster>();
    auto* scaler = root.addComponent<engine::CanvasScaler>();
    root.addComponent<Canvashandler>();
    root.setActive(false);
    EXPECT_FALSE(canvas->enabled() || raycaster->enabled() || scaler->enabled());
    root.setActive(true);
    EXPECT_TRUE(canvas->enabled() && raycaster->enabled() && scaler->enabled());
}
