#pragma once
// A mission's start point: puts the player there when the mission begins.
// Free world may offer several points instead, one picked at random.

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class Setplayerposition : public engine::Component {
    ENGINE_COMPONENT(Setplayerposition, engine::Component)
public:
    // Free-world start points; may be empty.
    std::vector<engine::Ref<engine::GameObject>> PlayerPosi;

    void onFirstRun() override;
};
