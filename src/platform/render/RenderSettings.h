#pragma once
// Scene-wide look of one world: the fog switch the level setup turns on in
// some themes. It lives in the world, so one world's fog never shows in
// another; a scene builder that wants it off says so when it builds.

#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"

namespace engine {

class World;

class RenderSettings : public Subsystem {
public:
    RenderSettings() = default;  // the defaults, with no world behind them
    explicit RenderSettings(World&) {}
    static RenderSettings& of(World& world);

    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
};

}  // namespace engine
