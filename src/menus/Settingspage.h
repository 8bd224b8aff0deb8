#pragma once
// The older menu's settings pop-up. Its mute lasts for this run of the game
// only: the next start plays sound again.

#include "platform/anim/Animator.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class Settingspage : public engine::Component {
    ENGINE_COMPONENT(Settingspage, engine::Component)
public:
    static engine::Ref<Settingspage> Obj;
    static bool IsMute;

    engine::Ref<engine::Animator> Setanim;
    engine::Ref<engine::GameObject> Soundon;   // offered while muted
    engine::Ref<engine::GameObject> Soundoff;  // offered while sound plays

    void onCreate() override;

    void Settingsup();
    void SettingsDown();
    void ShowMenunow();
    void Disablenow();
    void Soundonfunc();
    void Soundofffunc();
    void CheckSoundStatus();
};
