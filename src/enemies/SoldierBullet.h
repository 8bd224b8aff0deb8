#pragma once
// The package's bullet with the game's rules: it hurts the player by the
// level's amount and never a soldier of its own side.

#include <string>

#include "platform/core/ClassInfo.h"
#include "platform/squad/SquadBullet.h"

class AIproperties;
class Poolmanager;

class SoldierBullet : public engine::SquadBullet {
    ENGINE_COMPONENT(SoldierBullet, engine::SquadBullet)
public:
    float Applydamagetoplayer = 1;
    bool IsAITeamFired = true;
    engine::Ref<AIproperties> _Shotbythisplayer;
    engine::Ref<Poolmanager> _poolmanager;
    engine::Ref<engine::GameObject> currentHitEffect;
    engine::Ref<engine::GameObject> currentMissEffect;
    // The message sent to the player's object with the damage.
    std::string Damagemethodname = "DamagePlayer";

    void onCreate() override;

protected:
    void OnHit(const engine::RaycastHit& hit) override;
};
