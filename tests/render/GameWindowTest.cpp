#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/window/GameWindow.h"

namespace {

// With no display a window to play in refuses to open, saying why, instead
// of running unseen; a hidden one (a screenshot run) still opens.
TEST(GameWindow, AWindowToPlayInNeedsADisplay) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    engine::GameWindow::Options shown;
    shown.width = shown.height = 32;
    try {
        engine::GameWindow w(shown);
        FAIL() << "a window opened without a display";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("display"), std::string::npos) << e.what();
    }
    engine::GameWindow::Options hidden = shown;
    hidden.hidden = true;
    try {
        engine::GameWindow w(hidden);
        EXPECT_EQ(w.width(), 32);
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no offscreen OpenGL here either: " << e.what();
    }
}

}  // namespace
