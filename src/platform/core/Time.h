#pragma once
// The clock as game code reads it: the current world's frame time, game
// time (scaled), unscaled time, time scale and frame count.

#include "platform/core/World.h"

namespace engine {

class Time {
public:
    static double deltaTime() { return World::current().deltaTime(); }
    static double time() { return World::current().time(); }
    static double unscaledDeltaTime() { return World::current().unscaledDeltaTime(); }
    static double unscaledTime() { return World::current().unscaledTime(); }
    static double timeScale() { return World::current().timeScale(); }
    static void setTimeScale(double s) { World::current().setTimeScale(s); }
    static long long frameCount() { return World::current().frameCount(); }
    static constexpr double fixedDeltaTime() { return World::kPhysicsStep; }
};

}  // namespace engine
