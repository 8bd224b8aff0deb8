#pragma once
// The package's hit box with what the game adds: which side the part
// belongs to (the rifle hurts only the enemy side) and the labels the
// crosshair brings up over a soldier: "Not To Kill" over the agent, the
// kill timer over a soldier already hit.

#include "platform/core/ClassInfo.h"
#include "platform/squad/SquadHitBox.h"

class AIproperties;

class HitBox : public engine::SquadHitBox {
    ENGINE_COMPONENT(HitBox, engine::SquadHitBox)
public:
    // Forced true in solo play when created.
    bool IsAITeam = true;

    void onCreate() override;

    void ShowAiRandomIndex();
    void showNotToKillAI();
    void ShowAiKillTimer();
};
