#pragma once
// Shared timing rules of everything that plays over time (sounds, clips,
// particle effects, the splash movie).

#include <cmath>

#include "platform/core/World.h"

namespace engine::playback {

// Started during a frame, playback begins to advance with the next one;
// started between frames (a test, the driver), with the next one too.
inline long long startStamp(const World& w) { return w.inFrame() ? w.frameCount() : -1; }

// A time a hair short of the end counts as the end, so one pass is never
// counted twice.
constexpr double kTimeTolerance = 1e-9;

// Wraps a looping time into [0, length).
inline double wrapTime(double t, double length) {
    t -= length * std::floor((t + kTimeTolerance) / length);
    return t < 0 ? 0 : t;
}

}  // namespace engine::playback
