#pragma once
// A service that takes part in the frame loop (physics, input, the preference
// store's commit …). The world calls the hooks in frame order; a subsystem is
// registered by its owner and must be removed before it dies.

namespace engine {

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Before anything else in the frame (input is gathered here).
    virtual void beginFrame() {}
    // Inside each physics step, after the components' physics-step callbacks.
    virtual void simulate(double /*step*/) {}
    // After each simulation step: trigger and collision events are dispatched here.
    virtual void afterSimulate() {}
    // After the "after every frame's updates" callbacks.
    virtual void ikPass() {}
    // Last thing of a frame, after destructions and a scene switch.
    virtual void endFrame() {}
};

}  // namespace engine
