/*
 * Turns the raw output of one shared mt19937 into integers, floats and points. Every draw advances
 * the same sequence, so an added or removed call shifts later results.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace engine {

std::mt19937& Random::engine() {
    static std::mt19937 generator(1);
    return generator;
}

// Folds the high half into the low: 2^32 + 5 gives 5 ^ 1 = 4.
void Random::seed(uint64_t s) { engine().seed(static_cast<uint32_t>(s ^ (s >> 32))); }

uint32_t Random::next() { return static_cast<uint32_t>(engine()()); }

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Widened first, as max - min can overflow int. For range(0, 10) a raw 2^31 gives 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift keeps the bias below 2^-32 of the span, good enough for a game.
    uint64_t r = (static_cast<uint64_t>(next()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps: both ends reachable.
    return static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        // Normalising points of a cube instead would favour its corners.
        Vector3 p = insideUnitSphere();
        float len = std::sqrt(glm::dot(p, p));
        if (len > 1e-3f) return p / len;
    }
}

}  // namespace engine
