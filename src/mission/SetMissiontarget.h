#pragma once
// How a mission's content adds its scripted soldiers to the kill target.
// The mission controller puts the target back to 0 when it is created; each
// mission object that the level setup switches on then adds its own count
// when it first runs, so only the chosen mission's soldiers are counted.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class SetMissiontarget : public engine::Component {
    ENGINE_COMPONENT(SetMissiontarget, engine::Component)
public:
    // Soldiers of this mission that must die.
    int Noofenemies = 0;

    void onFirstRun() override;
};
