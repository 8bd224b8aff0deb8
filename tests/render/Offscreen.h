#pragma once
// Windows for the in-process pixel tests: no display needed, SDL's
// offscreen driver and Mesa's software renderer draw the same pixels on
// every machine.

#include <memory>
#include <string>

#include "platform/window/GameWindow.h"

namespace rendertest {

// The drivers of an offscreen run, for a test that opens its window
// through the front end.
void useOffscreenDrivers();

// A hidden window of `width` × `height` without vsync, or null with the
// reason in `whyNot` (the test is skipped then).
std::unique_ptr<engine::GameWindow> offscreenWindow(int width, int height, std::string& whyNot);

// The engine's screen at a size while it lives; the one before after.
class ScreenSize {
public:
    ScreenSize(int width, int height);
    ~ScreenSize();
    ScreenSize(const ScreenSize&) = delete;
    ScreenSize& operator=(const ScreenSize&) = delete;

private:
    int savedWidth_, savedHeight_;
};

}  // namespace rendertest
