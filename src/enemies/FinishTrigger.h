#pragma once
// The way out of a finish-trigger level: the player's body touching it
// completes the level through the in-game page manager.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class FinishTrigger : public engine::Component {
    ENGINE_COMPONENT(FinishTrigger, engine::Component)
public:
    void onCollisionEnter(const engine::Collision& collision) override;
};
