/*
 * Drives the world's frame loop, either with a fixed frame time or with measured real time. The
 * headless calls step the world a counted number of frames or until a condition holds; the
 * interactive loop sleeps off spare time. Both stop once the world asks to quit.
 */
#include "platform/core/FrameDriver.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/core/World.h"

namespace engine {

HeadlessDriver::HeadlessDriver(World& world, double frameTime)
    : world_(world), frameTime_(frameTime > 0 && std::isfinite(frameTime) ? frameTime : 1.0 / 60.0) {}

void HeadlessDriver::advanceFrames(long long frames) {
    for (long long i = 0; i < frames && !world_.quitRequested(); ++i) world_.frame(frameTime_);
}

void HeadlessDriver::advanceSeconds(double seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0)) return;
    // The small slack keeps 1.0 s at 1/60 from turning into 61 frames.
    advanceFrames(static_cast<long long>(std::ceil(seconds / frameTime_ - 1e-6)));
}

bool HeadlessDriver::advanceUntil(const std::function<bool()>& condition, double maxSeconds) {
    double end = world_.unscaledTime() + maxSeconds;
    // The condition is tested before the time limit, so one that already holds costs no frame and
    // one met by the last frame still counts.
    while (!condition()) {
        if (world_.unscaledTime() >= end - 1e-9 || world_.quitRequested()) return false;
        world_.frame(frameTime_);
    }
    return true;
}

InteractiveDriver::InteractiveDriver(World& world, double maxFrameRate)
    : world_(world), minFrameTime_(maxFrameRate > 0 ? 1.0 / maxFrameRate : 0) {}

void InteractiveDriver::run(const std::function<bool()>& keepGoing) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!world_.quitRequested() && (!keepGoing || keepGoing())) {
        auto now = clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // A stall (debugger, suspended laptop) must not become one giant frame.
        world_.frame(std::min(dt, 0.25));
        // The sleep falls inside the next dt, which is measured from one loop start to the next.
        auto spent = std::chrono::duration<double>(clock::now() - now).count();
        if (spent < minFrameTime_) std::this_thread::sleep_for(std::chrono::duration<double>(minFrameTime_ - spent));
    }
}

}  // namespace engine
