#pragma once
// The older menu's day/night pop-up: day or night, one way or two ways,
// each on to the gun page.

#include "platform/anim/Animator.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class Daynightmodeselection : public engine::Component {
    ENGINE_COMPONENT(Daynightmodeselection, engine::Component)
public:
    static engine::Ref<Daynightmodeselection> Obj;

    engine::Ref<engine::Animator> Setanim;
    engine::Ref<engine::GameObject> Daymodeoneway;
    engine::Ref<engine::GameObject> Daymodetwoway;
    engine::Ref<engine::GameObject> Nightmodeoneway;
    engine::Ref<engine::GameObject> Nightmodetwoway;

    void onCreate() override;

    void Daynightpopup();
    void Daynightpopdown();
    void Disablenow();
    // The four options share one way on.
    void Daymodeonewayclicked();
    void Daymodetwowayclicked();
    void Nightmodeonewayclicked();
    void Nightmodetwowayclicked();
    void Backclicked();

private:
    void optionChosen();
};
