#pragma once
// The display the game draws on: its size in pixels, its orientation and
// whether the device may dim and sleep. The window front end writes the real
// size; headless keeps a landscape phone-sized default.

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    static int width;
    static int height;
    static ScreenOrientation orientation;
    // Seconds before the device may sleep, or one of SleepTimeout's values.
    static int sleepTimeout;

    // False (and a warning) unless both sides are positive; the size is kept then.
    static bool setResolution(int width, int height);
    static bool isLandscape() { return width >= height; }
};

}  // namespace engine
