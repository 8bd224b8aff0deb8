#pragma once
// The controls tutorial of the "Help" scene: one hint at a time, one new
// control at a time. The mission controller, the look controller and the
// joystick report the player's actions; each step's operation below shows
// what the next action needs and nothing more.

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

namespace engine {
class Image;
}

class Controlstutorial : public engine::Component {
    ENGINE_COMPONENT(Controlstutorial, engine::Component)
public:
    static engine::Ref<Controlstutorial> Obj;

    // The HUD's controls, as the scene sets them.
    engine::Ref<engine::Image> Joystick;
    engine::Ref<engine::Image> Jumpbtn;
    engine::Ref<engine::Image> Zoombtn;
    engine::Ref<engine::Image> Crouch;
    engine::Ref<engine::Image> Shootbtn;
    // Hints 0 to 8, one per step and the last for the end.
    std::vector<engine::Ref<engine::GameObject>> Alltexts;

    int Count = 0;
    // The joystick ignores drags while this is set.
    bool Disablejoystick = false;
    // The end has run; a second zoom press must not schedule it again.
    bool Onlyonce = false;

    // The step after the last one; nothing reports an action at it.
    static constexpr int kFinished = 8;

    void onCreate() override;
    void onFirstRun() override;

    // Hides every hint, then shows hint i (i = -1 leaves them all hidden).
    void Enabletexts(int i);

    void ShowScreenrotation();
    void ShowJoystick();
    void ShowCrouchbutton();
    void Showstandbutton();
    void ShowJumpbutton();
    void ShowZoomInbutton();
    void Showshootbutton();
    void ShowZoomOutbutton();
    void Enableallbuttons();

private:
    // A step is entered only from the one before it: a call by name that
    // comes late or twice leaves the tutorial where it is.
    bool enter(int from, const char* step);
};
