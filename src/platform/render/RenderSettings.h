#pragma once
// Scene-wide look: the fog switch the level setup turns on in some themes.

#include "platform/core/Math.h"

namespace engine {

class RenderSettings {
public:
    static bool fog;
    static Color fogColor;
    static float fogDensity;
};

}  // namespace engine
