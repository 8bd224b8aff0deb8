#pragma once
// The first level's older step tutorial: one hint at a time, and only the
// control it teaches takes touches. The look controller, the joystick, the
// rifles and the mission controller's buttons report the player's actions.

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

namespace engine {
class Image;
}

class Tutorial : public engine::Component {
    ENGINE_COMPONENT(Tutorial, engine::Component)
public:
    static engine::Ref<Tutorial> Obj;

    engine::Ref<engine::Image> Pausebtn;
    engine::Ref<engine::Image> Joystickbtn;
    engine::Ref<engine::Image> Shootbtn;
    engine::Ref<engine::Image> Zoombtn;
    engine::Ref<engine::Image> Crouchbtn;
    engine::Ref<engine::Image> Jumpbtn;
    // Hints 0 to 8; they are not shown in step order.
    std::vector<engine::Ref<engine::GameObject>> Alltutorialtexts;

    int count = 0;
    // The joystick ignores drags while this is set.
    bool Disablejoystick = false;

    void onCreate() override;
    void onFirstRun() override;

    // Hides every hint and shows hint i; hints 1 and 3 also free the
    // control they point at.
    void Enabletexts(int i);
    void Enableshootnow();
    void Enablezoomoutbutton();
    void Enabelallbuttons();
    void EnableCrouchbutton();

    // The player's actions, each advancing only the step that teaches it.
    void Lookdragged();
    void Joystickpressed();
    // Releasing the fire button and reloading both finish the shooting step.
    void Shootlearned();
    void Zoompressed();
    void Jumppressed();
    // `crouching`: the press made the player crouch (false: stand up).
    void Crouchpressed(bool crouching);
};
