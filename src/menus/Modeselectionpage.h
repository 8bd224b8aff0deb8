#pragma once
// The older menu's choice of play: the day/night missions, the mission
// list, or multiplayer straight to the gun page.

#include "platform/anim/Animator.h"
#include "platform/core/ClassInfo.h"

class Modeselectionpage : public engine::Component {
    ENGINE_COMPONENT(Modeselectionpage, engine::Component)
public:
    static engine::Ref<Modeselectionpage> Obj;

    engine::Ref<engine::Animator> Setanim;

    void onCreate() override;

    void Modeselectionup();
    void Modeselectiondown();
    void Disablenow();
    // Its buttons.
    void Daynightclicked();
    void Missionsclicked();
    void Multiplayerclicked();
    void Backclicked();
};
