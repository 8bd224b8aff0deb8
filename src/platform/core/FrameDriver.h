#pragma once
// The two ways to run the frame loop: headless (fixed frame time, as fast as
// the CPU allows: tests, automation, the bot) and interactive (follows the
// real clock).

#include <functional>

namespace engine {

class World;

class HeadlessDriver {
public:
    explicit HeadlessDriver(World& world, double frameTime = 1.0 / 60.0);
    double frameTime() const { return frameTime_; }
    void advanceFrames(long long frames);
    // Enough whole frames to cover `seconds` of unscaled time.
    void advanceSeconds(double seconds);
    // Frames until the condition holds or `maxSeconds` passed; true if it held.
    bool advanceUntil(const std::function<bool()>& condition, double maxSeconds);

private:
    World& world_;
    double frameTime_;
};

class InteractiveDriver {
public:
    explicit InteractiveDriver(World& world, double maxFrameRate = 60.0);
    // Runs until the world asks to quit or `keepGoing` says no.
    void run(const std::function<bool()>& keepGoing = {});

private:
    World& world_;
    double minFrameTime_;
};

}  // namespace engine
