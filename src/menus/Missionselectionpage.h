#pragma once
// The older menu's mission list: one lock and one open marker per mission,
// the open ones leading to the gun page.

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Scrollbar.h"

class Missionselectionpage : public engine::Component {
    ENGINE_COMPONENT(Missionselectionpage, engine::Component)
public:
    static engine::Ref<Missionselectionpage> Obj;

    // The list holds this many missions; the scroll bar runs over all of them.
    static constexpr int kListLength = 35;
    // Open missions that fit on the screen with the list at its start.
    static constexpr int kOnScreen = 3;

    engine::Ref<engine::Animator> Setanim;
    // In mission order.
    std::vector<engine::Ref<engine::GameObject>> Totallocks;
    std::vector<engine::Ref<engine::GameObject>> Totalunlocks;
    engine::Ref<engine::Scrollbar> _scrollrectref;
    engine::Color Colorvalue{1, 1, 1, 1};

    void onCreate() override;

    void Missionselectionup();
    void Missionselectiondown();
    void Disablenow();
    // A mission button, 0-based.
    void Challengeclicked(int Number);
    void Homeclicked();
    void Modeclicked();
};
