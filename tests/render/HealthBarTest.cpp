// The health bar in the window after the game's own damage: its green ends
// where the hit points left end, at the same place on the screen that a
// full bar starts from.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "app/Autoplay.h"
#include "app/PlayWindow.h"
#include "app/Session.h"
#include "platform/core/World.h"
#include "platform/window/FrontEnd.h"
#include "player/playercontroller.h"
#include "render/Offscreen.h"
#include "render/Screenshot.h"
#include "support/Process.h"

namespace rendertest {
namespace {

// The bar's green under the blood a hurt player sees over the screen.
bool barGreen(const Pixel& p) { return p.g > p.r + 15 && p.g > p.b + 40; }

TEST(HealthBar, DamageShortensTheBarToTheHitPointsLeft) {
    // In this process, on the offscreen video driver: the damage is dealt
    // through the player body between two frames of the real front end.
    useOffscreenDrivers();
    testsupport::TempDir dir;
    ASSERT_TRUE(chooseHighQuality(dir.path()));
    app::SessionOptions options;
    options.dataDir = dir.path();
    options.owner = "play";
    app::Session session(options);
    ASSERT_FALSE(app::startCareerLevel(session, 1));
    engine::World& world = session.startWorld();
    for (int i = 0; i < 10; ++i) world.frame(session.frameTime());
    ASSERT_TRUE(playercontroller::Obj);
    playercontroller::Obj->DamagePlayer(35);

    engine::FrontEndOptions front;
    front.look = app::gameLook();
    front.frames = 30;
    front.frameTime = session.frameTime();
    front.screenshot = dir.path() / "hurt.png";
    std::unique_ptr<engine::FrontEnd> window;
    try {
        window = std::make_unique<engine::FrontEnd>(world, front);
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no OpenGL 3.3 window here: " << e.what();
    }
    ASSERT_EQ(window->run(), "");
    window.reset();
    const std::optional<Picture> p = readPng(dir.path() / "hurt.png");
    ASSERT_TRUE(p);
    ASSERT_EQ(p->width, 1280);
    // The bar: 260 × 24 from x 30, its middle row 680 from the top; 65 of
    // 100 hit points leave 169 pixels of it, to x 199.
    const int y = 680;
    for (int x : {33, 120, 196}) EXPECT_TRUE(barGreen(p->at(x, y))) << "x " << x;
    for (int x : {202, 240, 287}) EXPECT_FALSE(barGreen(p->at(x, y))) << "x " << x;
    EXPECT_FALSE(barGreen(p->at(120, y - 16))) << "above the bar";
}

}  // namespace
}  // namespace rendertest
