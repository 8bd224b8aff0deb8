#pragma once
// Keeps an object (a name label, a marker) turned toward the player, upright
// in its own roll.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class Lookplayer : public engine::Component {
    ENGINE_COMPONENT(Lookplayer, engine::Component)
public:
    engine::Ref<engine::GameObject> Playerobj;
    engine::Vector3 Newdir{0};
    engine::Vector3 Nametextrot{0};

    void onFirstRun() override;
    void onLateFrame() override;
};
