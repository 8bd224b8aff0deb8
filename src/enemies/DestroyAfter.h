#pragma once
// Objects that end themselves: short-lived effects switch themselves off a
// moment after each activation (a pooled effect goes back to its pool that
// way), and a dead body can remove itself after a while.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

// Switches its object off `destroyAfter` s after each activation.
class DestroyAfter : public engine::Component {
    ENGINE_COMPONENT(DestroyAfter, engine::Component)
public:
    float destroyAfter = 0.15f;

    void onEnable() override;

private:
    engine::Routine expire();
};

// The same for the objects that call their delay `Timedelay`: switches its object off
// `Timedelay` s after each activation.
class Disableit : public engine::Component {
    ENGINE_COMPONENT(Disableit, engine::Component)
public:
    float Timedelay = 0.15f;

    void onEnable() override;

private:
    engine::Routine expire();
};

// Destroys its object `deadtime` s after it is created; 0 keeps it.
class FTIE01_DeadTime : public engine::Component {
    ENGINE_COMPONENT(FTIE01_DeadTime, engine::Component)
public:
    float deadtime = 0;

    void onCreate() override;
};
