#pragma once
// How a mission's content adds its scripted soldiers to the kill target and
// to the mission controller's list of enemies. A level scene holds many
// missions at once: the controller puts the target back to 0 when it is
// created, and each mission object that the level setup switches on adds its
// own count and its own soldiers when it first runs, so only the chosen
// mission's soldiers are counted, listed and hidden at the mission's end.

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class SetMissiontarget : public engine::Component {
    ENGINE_COMPONENT(SetMissiontarget, engine::Component)
public:
    // Soldiers of this mission that must die.
    int Noofenemies = 0;
    // This mission's soldiers, appended to UIcontrol's AllAiplayers.
    std::vector<engine::Ref<engine::GameObject>> Enemies;

    void onFirstRun() override;
};
