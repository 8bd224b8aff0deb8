/*
 * Leads the player through level 1 one control at a time. The step counter `count` runs from 0 to
 * 8; each report method tests it, advances it, shows the next hint and frees or locks controls, so
 * an action out of turn changes nothing. The path is look, joystick, shoot, zoom in, zoom out,
 * jump, crouch, stand up. Three transitions wait on a delayed call. At the end all six controls
 * open and UIcontrol is asked for the target page.
 */
#include "mission/Tutorial.h"

#include "menus/LevelselectionPage.h"
#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"

engine::Ref<Tutorial> Tutorial::Obj;

namespace {
ENGINE_STATIC_FIELD(Tutorial, Obj);

constexpr double kShootHintDelay = 3;
constexpr double kZoomOutHintDelay = 2;
constexpr double kTargetPageDelay = 2;

void touchable(const engine::Ref<engine::Image>& control, bool on) {
    if (engine::Image* image = control.get()) image->raycastTarget = on;
}

void setImageEnabled(const engine::Ref<engine::Image>& control, bool on) {
    if (engine::Image* image = control.get()) image->setEnabled(on);
}
}  // namespace

ENGINE_CLASS_TABLE(Tutorial, b.field("Pausebtn", &Tutorial::Pausebtn)
                                 .field("Joystickbtn", &Tutorial::Joystickbtn)
                                 .field("Shootbtn", &Tutorial::Shootbtn)
                                 .field("Zoombtn", &Tutorial::Zoombtn)
                                 .field("Crouchbtn", &Tutorial::Crouchbtn)
                                 .field("Jumpbtn", &Tutorial::Jumpbtn)
                                 .field("Alltutorialtexts", &Tutorial::Alltutorialtexts)
                                 .field("count", &Tutorial::count)
                                 .field("Disablejoystick", &Tutorial::Disablejoystick)
                                 .op("Enabletexts", &Tutorial::Enabletexts)
                                 .op("Enableshootnow", &Tutorial::Enableshootnow)
                                 .op("Enablezoomoutbutton", &Tutorial::Enablezoomoutbutton)
                                 .op("Enabelallbuttons", &Tutorial::Enabelallbuttons)
                                 .op("EnableCrouchbutton", &Tutorial::EnableCrouchbutton))

void Tutorial::onCreate() {
    // A tutorial that is not wanted switches itself off before it publishes Obj. UIcontrol copies
    // Obj on its first run, and with an empty reference its button reports go nowhere.
    if (LevelselectionPage::CurrentLevel != 1 || engine::Prefs::getInt("Help") == 1) {
        gameObject().setActive(false);
        return;
    }
    Obj = this;
}

void Tutorial::onFirstRun() {
    for (const auto* control : {&Pausebtn, &Joystickbtn, &Shootbtn, &Zoombtn, &Crouchbtn, &Jumpbtn})
        touchable(*control, false);
    // Jump and crouch are hidden as well as locked; they appear when their own steps come.
    setImageEnabled(Jumpbtn, false);
    setImageEnabled(Crouchbtn, false);
    Enabletexts(0);
}

void Tutorial::Enabletexts(int i) {
    for (auto& hint : Alltutorialtexts)
        if (engine::GameObject* o = hint.get()) o->setActive(false);
    // A negative index hides all hints and shows none. Zoompressed passes -1 while the zoom-out
    // hint is still to come.
    if (i < 0) return;
    if (size_t(i) < Alltutorialtexts.size() && Alltutorialtexts[size_t(i)]) Alltutorialtexts[size_t(i)]->setActive(true);
    else engine::Log::warning("Tutorial: no hint {} in this scene ({} set)", i, Alltutorialtexts.size());
    if (i == 3) touchable(Zoombtn, true);
    if (i == 1) touchable(Joystickbtn, true);
}

void Tutorial::Lookdragged() {
    if (count != 0) return;
    count = 1;
    Enabletexts(1);
}

// The step does not advance here: count stays 1 until Enableshootnow runs 3 s later, so the player
// can keep moving meanwhile.
void Tutorial::Joystickpressed() {
    // A second press within the delay must not bring the shooting step twice.
    if (count == 1 && !isInvoking("Enableshootnow")) invoke("Enableshootnow", kShootHintDelay);
}

void Tutorial::Enableshootnow() {
    if (count != 1) return;
    Enabletexts(2);
    count = 2;
    touchable(Shootbtn, true);
    // The joystick stays locked from here until Enabelallbuttons ends the tutorial.
    Disablejoystick = true;
}

void Tutorial::Shootlearned() {
    if (count != 2) return;
    count = 3;
    touchable(Shootbtn, false);
    Enabletexts(3);
}

// One button serves two steps. At step 3 a press is the zoom in, and the button is locked until
// Enablezoomoutbutton frees it; at step 4 a press is the zoom out, which brings up the jump
// button.
void Tutorial::Zoompressed() {
    if (count == 3) {
        count = 4;
        touchable(Zoombtn, false);
        Enabletexts(-1);
        invoke("Enablezoomoutbutton", kZoomOutHintDelay);
    } else if (count == 4) {
        // Before the zoom-out hint is up the button takes no touch; a press
        // by other means must not skip the hint.
        if (isInvoking("Enablezoomoutbutton")) return;
        count = 5;
        touchable(Zoombtn, false);
        setImageEnabled(Jumpbtn, true);
        touchable(Jumpbtn, true);
        // From here hint numbers and steps part: step 5 shows hint 7, step 6 hint 5, step 7 hint 6
        // and step 8 hint 8.
        Enabletexts(7);
    }
}

void Tutorial::Enablezoomoutbutton() {
    if (count != 4) return;
    Enabletexts(4);
    touchable(Zoombtn, true);
}

void Tutorial::Jumppressed() {
    if (count != 5) return;
    EnableCrouchbutton();
    count = 6;
    Enabletexts(5);
}

// The direction matters as well as the step: going down completes step 6 and standing up completes
// step 7, so a press that lands in the wrong posture is ignored.
void Tutorial::Crouchpressed(bool crouching) {
    if (count == 6 && crouching) {
        count = 7;
        Enabletexts(6);
    } else if (count == 7 && !crouching) {
        count = 8;
        Enabletexts(8);
        touchable(Crouchbtn, false);
        setImageEnabled(Jumpbtn, true);
        touchable(Jumpbtn, true);
        Enabelallbuttons();
    }
}

void Tutorial::Enabelallbuttons() {
    for (const auto* control : {&Pausebtn, &Joystickbtn, &Shootbtn, &Zoombtn, &Crouchbtn, &Jumpbtn})
        touchable(*control, true);
    setImageEnabled(Jumpbtn, true);
    setImageEnabled(Crouchbtn, true);
    Disablejoystick = false;
    // Closes the tutorial's loop with the mission: the briefing opens 2 s later and stops the
    // clock until the player leaves it.
    if (UIcontrol* ui = UIcontrol::Obj.get(); ui && LevelselectionPage::CurrentLevel == 1)
        ui->invoke("ShowTargetPage", kTargetPageDelay);
}

void Tutorial::EnableCrouchbutton() {
    setImageEnabled(Crouchbtn, true);
    touchable(Crouchbtn, true);
}
