/*
 * Defines the display's starting state, registers its four values as static fields and checks size
 * changes made through setResolution.
 */
#include "platform/render/Screen.h"

#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"

namespace engine {

int Screen::width = 1280;
int Screen::height = 720;
ScreenOrientation Screen::orientation = ScreenOrientation::LandscapeLeft;
int Screen::sleepTimeout = SleepTimeout::SystemSetting;

namespace {
ENGINE_STATIC_FIELD(Screen, width);
ENGINE_STATIC_FIELD(Screen, height);
ENGINE_STATIC_FIELD(Screen, orientation);
ENGINE_STATIC_FIELD(Screen, sleepTimeout);
}  // namespace

bool Screen::setResolution(int w, int h) {
    // Both sides are tested before either is written, so a refused size such as 1280 x 0 leaves
    // the old pair whole.
    if (w <= 0 || h <= 0) {
        Log::warning("screen size {} x {} refused: both sides must be positive", w, h);
        return false;
    }
    width = w;
    height = h;
    return true;
}

}  // namespace engine
