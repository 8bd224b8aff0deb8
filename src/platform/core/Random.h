#pragma once
// The game's one random generator. Seeded from `--seed` (fixed in tests), so
// a run is repeatable; the mapping from raw bits to ranges is our own, not
// the standard library's, so it is the same on every compiler.

#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace engine {

class Random {
public:
    static void seed(uint64_t seed);
    // [min, max); max <= min gives min.
    static int range(int min, int max);
    // [min, max], either order.
    static float range(float min, float max);
    // [0, 1].
    static float value();
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();

private:
    static uint32_t next();
    static std::mt19937& engine();
};

}  // namespace engine
