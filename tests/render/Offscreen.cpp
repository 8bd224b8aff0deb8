/*
 * Opens hidden windows for the pixel tests, turning a failure to open into a reason for skipping,
 * and holds the engine's screen size for a scope.
 */
#include "render/Offscreen.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/render/Screen.h"

namespace rendertest {

void useOffscreenDrivers() {
    // The last argument 0 keeps a value already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
}

std::unique_ptr<engine::GameWindow> offscreenWindow(int width, int height, std::string& whyNot) {
    useOffscreenDrivers();
    engine::GameWindow::Options o;
    o.width = width;
    o.height = height;
    o.hidden = true;
    o.vsync = false;
    try {
        return std::make_unique<engine::GameWindow>(o);
    } catch (const std::exception& e) {
        whyNot = std::string("no OpenGL 3.3 window here: ") + e.what();
        return nullptr;
    }
}

ScreenSize::ScreenSize(int width, int height) : savedWidth_(engine::Screen::width), savedHeight_(engine::Screen::height) {
    engine::Screen::setResolution(width, height);
}

ScreenSize::~ScreenSize() {
    // Without an earlier size above 0 there is nothing to restore.
    if (savedWidth_ > 0) engine::Screen::setResolution(savedWidth_, savedHeight_);
}

}  // namespace rendertest
