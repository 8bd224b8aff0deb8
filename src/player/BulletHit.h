#pragma once
// A bonus board (tagged "BonusPoint"): every hit pays its coins into the
// bonus level's total and sends the board on to its next place.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class BoxMover;

class BulletHit : public engine::Component {
    ENGINE_COMPONENT(BulletHit, engine::Component)
public:
    // Coins paid per hit.
    int Score = 0;
    // The board's mover, sent on after each hit; may be empty.
    engine::Ref<BoxMover> _boxmover;

    void OnBulletHit();
};
