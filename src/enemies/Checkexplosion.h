#pragma once
// A blast: woken by its mine's trigger, it hurts and shakes the player if
// he stands close enough.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class Checkexplosion : public engine::Component {
    ENGINE_COMPONENT(Checkexplosion, engine::Component)
public:
    float dist = 0;  // last distance to the player

    void onEnable() override;

    void CheckPlayer();
};
