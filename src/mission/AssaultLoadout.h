#pragma once
// A mission played with the assault rifle instead of the gun the player
// chose in the menu. It sits on the mission object: when the level setup
// switches that mission on, it puts the menu's rifle away, takes out the
// rig's assault rifle with its bullet holes and makes the rifle's damage the
// one the shot resolver deals. The menu's choice itself is left alone, so
// the next mission is played with it again.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class AssaultLoadout : public engine::Component {
    ENGINE_COMPONENT(AssaultLoadout, engine::Component)
public:
    // What one hit of the rifle is worth in this mission (the body's
    // Assignweapondamagevalue).
    int Damage = 10;

    void onEnable() override;
    void onFirstRun() override;

    // ---- operations ---------------------------------------------------------------
    // True once the rifle is out; false (with an error line) when there is no
    // player or the player's rig carries no assault rifle.
    bool ArmAssaultRifle();

private:
    bool armed_ = false;
};
