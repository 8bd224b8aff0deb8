#pragma once
// The answers a simulated device service owes the game: each runs on the
// frame loop, a given time from the call that asked for it on the unscaled
// clock (a paused game still hears its SDKs), and never inside that call:
// at the earliest in the next frame's start.

#include <functional>
#include <vector>

namespace engine {

class World;

class DeviceAnswers {
public:
    explicit DeviceAnswers(World& world) : world_(world) {}

    // `f` runs `delay` unscaled seconds from now, in a later frame.
    void post(double delay, std::function<void()> f);
    // Runs every answer due, soonest first, those due together in the order
    // they were posted. Called at the start of each frame.
    void runDue();
    // The unscaled time the frame being run (or the next one) ends at.
    double now() const;

private:
    struct Pending {
        double due;
        long long frame;  // earliest frame that may run it
        unsigned long long order;
        std::function<void()> run;
    };
    World& world_;
    std::vector<Pending> pending_;
    unsigned long long nextOrder_ = 0;
};

}  // namespace engine
