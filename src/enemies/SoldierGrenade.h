#pragma once
// The package's grenade as the game's effect pool keeps it: its blast shows
// the pooled explosion, and it goes back to the pool by switching its object
// off. The blast hurts soldiers only; a player inside it is merely noted,
// since what hurts the player is the level's own explosions.

#include "platform/core/ClassInfo.h"
#include "platform/squad/SquadGrenade.h"

class SoldierGrenade : public engine::SquadGrenade {
    ENGINE_COMPONENT(SoldierGrenade, engine::SquadGrenade)
public:
    void onDisable() override;

protected:
    void OnDetonate() override;
};
