#pragma once
// The package's health with the mission rules a squad soldier's death
// runs: its number, the kill-within-time clock, what its death counts
// toward, what it fails or completes, and the team match's respawn reset.

#include "platform/core/ClassInfo.h"
#include "platform/squad/SquadHealth.h"

namespace engine {
class TextMesh;
}  // namespace engine

class AIproperties;
class Teammodehandler;

class SoldierHealth : public engine::SquadHealth {
    ENGINE_COMPONENT(SoldierHealth, engine::SquadHealth)
public:
    // The soldier is of the enemy team.
    bool CheckIsAIteam = true;
    float Initialhealthvalue = 0;
    // The number floating over the soldier; may be absent.
    engine::Ref<engine::TextMesh> AiNumberCount;
    // 1, 2, 3 ... in creation order.
    int AiRandomNumber = 0;
    // Whole seconds left to kill it once hit, and the same in seconds.
    int AiKillTimer = 10;
    float Killtimer = 10;
    bool isHitBullet = false;
    // A supporting soldier: its death is no kill.
    bool isHelpAi = false;
    engine::Ref<Teammodehandler> _temamodehandlerref;
    bool Isdead = false;

    void onCreate() override;
    void onFirstRun() override;
    void onFrame() override;

    void Damage(float damage, bool Isshot, engine::Ref<engine::Component> shotbyplayer, bool Isshotbyplayer) override;
    // Runs the death once: the package's sequence, then the mission's part.
    void Deathcheck();
    void Resetnow();
    void ResetAIplayer();

private:
    AIproperties* properties() const;

    // This life's death was counted (by a hit) or handled (by the check).
    bool deathCounted_ = false;
    // The clock ran out and the mission was told, once.
    bool timeUpTold_ = false;
};
