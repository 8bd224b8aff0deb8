#pragma once
// One part of a shop gun that flies in from off screen and clicks into place
// when the gun is shown.

#include "menus/MoveEffectHandler.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Math.h"

// The gun parts come in from the same four sides as the menu panels.
using eMOVE_MODE = MoveMode;

class MoveEffectHandlerGun : public engine::Component {
    ENGINE_COMPONENT(MoveEffectHandlerGun, engine::Component)
public:
    eMOVE_MODE _moveMode = eMOVE_MODE::Up;
    float moveTime = 0.5f;
    float moveDelay = 0;
    float defaultValue = 1500;  // how far away the part starts
    engine::Vector3 _InitialPosition{0, 0, 0};  // the resting place, learned on first use

    void ShowGunAssembleAnim();
};
