#pragma once
// The package's hit box with what the game adds: which side the part
// belongs to (the rifle hurts only the enemy side, a bullet never its own
// side) and the labels the crosshair brings up over a soldier: its number,
// "Not To Kill" over the agent, the kill timer over a soldier already hit.

#include "platform/core/ClassInfo.h"
#include "platform/squad/SquadHitBox.h"

class AIproperties;
class SoldierHealth;

class HitBox : public engine::SquadHitBox {
    ENGINE_COMPONENT(HitBox, engine::SquadHitBox)
public:
    // Forced true in solo play when created: every soldier of a mission is an enemy.
    bool IsAITeam = true;

    void onCreate() override;

    // The shot entry of the player's rifle and of the soldiers' bullets: the
    // shooter is the soldier who fired, empty for the player. Callers pass
    // the shooter typed (an empty `engine::Ref<AIproperties>()` for none),
    // which keeps this entry apart from the package's own.
    using engine::SquadHitBox::ApplyDamage;
    void ApplyDamage(float damage, float force, const engine::Vector3& dir, engine::Ref<AIproperties> shooter,
                     bool isShotByPlayer);

    void ShowAiRandomIndex();
    void showNotToKillAI();
    void ShowAiKillTimer();

    // The soldier's health when it keeps the game's rules; null otherwise.
    SoldierHealth* soldierHealth() const;
    // The death has been handled (or the package's death has run), so the
    // crosshair and the bullets leave the body alone.
    bool IsSoldierDead() const;
};
