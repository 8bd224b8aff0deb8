/*
 * Drives the controls tutorial as a fixed chain of steps, with Count holding the current one.
 * Creation decides whether it runs at all, the first run hides the controls, and a delayed call
 * shows the first hint. After that each operation passes through enter, which checks and advances
 * Count, then shows its hint and adjusts which controls are visible or touchable. Enableallbuttons
 * closes the chain: it gives every control back, schedules the mission's end and saves that the
 * tutorial was done.
 */
#include "mission/Controlstutorial.h"

#include "menus/LevelselectionPage.h"
#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "player/CameraControllesAssaults.h"

engine::Ref<Controlstutorial> Controlstutorial::Obj;

namespace {
ENGINE_STATIC_FIELD(Controlstutorial, Obj);

// The end lets the player read the last hint before the scene leaves.
constexpr double kHelpCompleteDelay = 3;
constexpr double kFirstHintDelay = 1;

// Changes visibility, while touchable below leaves a control on screen and only decides whether it
// receives touches. Both skip a control the scene has not set.
void show(const engine::Ref<engine::Image>& control, bool on) {
    if (engine::Image* image = control.get()) image->gameObject().setActive(on);
}

void touchable(const engine::Ref<engine::Image>& control, bool on) {
    if (engine::Image* image = control.get()) image->raycastTarget = on;
}
}  // namespace

ENGINE_CLASS_TABLE(Controlstutorial, b.field("Joystick", &Controlstutorial::Joystick)
                                         .field("Jumpbtn", &Controlstutorial::Jumpbtn)
                                         .field("Zoombtn", &Controlstutorial::Zoombtn)
                                         .field("Crouch", &Controlstutorial::Crouch)
                                         .field("Shootbtn", &Controlstutorial::Shootbtn)
                                         .field("Alltexts", &Controlstutorial::Alltexts)
                                         .field("Count", &Controlstutorial::Count)
                                         .field("Disablejoystick", &Controlstutorial::Disablejoystick)
                                         .field("Onlyonce", &Controlstutorial::Onlyonce)
                                         .op("Enabletexts", &Controlstutorial::Enabletexts)
                                         .op("ShowScreenrotation", &Controlstutorial::ShowScreenrotation)
                                         .op("ShowJoystick", &Controlstutorial::ShowJoystick)
                                         .op("ShowCrouchbutton", &Controlstutorial::ShowCrouchbutton)
                                         .op("Showstandbutton", &Controlstutorial::Showstandbutton)
                                         .op("ShowJumpbutton", &Controlstutorial::ShowJumpbutton)
                                         .op("ShowZoomInbutton", &Controlstutorial::ShowZoomInbutton)
                                         .op("Showshootbutton", &Controlstutorial::Showshootbutton)
                                         .op("ShowZoomOutbutton", &Controlstutorial::ShowZoomOutbutton)
                                         .op("Enableallbuttons", &Controlstutorial::Enableallbuttons))

void Controlstutorial::onCreate() {
    // Only a first-time player on the first level is taught; anyone else
    // plays with every control from the start.
    bool wanted = LevelselectionPage::CurrentLevel == 1 && !UIcontrol::isChallengeMode && engine::Prefs::getInt("Help") != 1;
    // Help becomes 1 only at the end of the tutorial, so a player who leaves halfway is taught
    // again.
    if (!wanted) {
        gameObject().setActive(false);
        return;
    }
    // Set only past the check above, so an object that switched itself off does not offer itself
    // to callers.
    Obj = this;
}

void Controlstutorial::onFirstRun() {
    if (LevelselectionPage::CurrentLevel != 1) return;
    // The controls start hidden and come back one by one as the steps reach them.
    for (const auto* control : {&Joystick, &Jumpbtn, &Zoombtn, &Crouch, &Shootbtn}) show(*control, false);
    // The call goes by name, so this text has to match the name registered in the class table
    // above.
    invoke("ShowScreenrotation", kFirstHintDelay);
    // A look drag before the first hint is up would skip it.
    CameraControllesAssaults::Ignorenow = true;
}

void Controlstutorial::Enabletexts(int i) {
    // Clearing all hints first means that at most one is visible, and that a missing hint leaves
    // none on screen.
    for (auto& hint : Alltexts)
        if (engine::GameObject* o = hint.get()) o->setActive(false);
    // Must come before the cast below: -1 as size_t is a huge number and would end in the warning.
    if (i < 0) return;
    if (size_t(i) >= Alltexts.size() || !Alltexts[size_t(i)]) {
        engine::Log::warning("Controlstutorial: no hint {} in this scene ({} set)", i, Alltexts.size());
        return;
    }
    Alltexts[size_t(i)]->setActive(true);
}

// Returns true only when Count equals from, and then moves it on by one. At Count 3,
// ShowJumpbutton passes 3 and leaves 4; a second press finds 4, is logged and changes nothing.
// Callers must return at once on false, before touching hints or controls.
bool Controlstutorial::enter(int from, const char* step) {
    if (Count != from) {
        engine::Log::info("Controlstutorial: {} at step {} ignored", step, Count);
        return false;
    }
    Count = from + 1;
    return true;
}

void Controlstutorial::ShowScreenrotation() {
    // Does not go through enter, because this is the starting step: Count has to stay 0 for
    // ShowJoystick to be accepted.
    if (Count != 0) return;
    Enabletexts(0);
    // Look drags were ignored from the first run until now, when the hint that asks for one is up.
    CameraControllesAssaults::Ignorenow = false;
}

void Controlstutorial::ShowJoystick() {
    if (!enter(0, "ShowJoystick")) return;
    Enabletexts(1);
    show(Joystick, true);
}

void Controlstutorial::ShowCrouchbutton() {
    if (!enter(1, "ShowCrouchbutton")) return;
    // Stays set through all the following steps and is cleared only in Enableallbuttons.
    Disablejoystick = true;
    Enabletexts(2);
    show(Crouch, true);
}

void Controlstutorial::Showstandbutton() {
    if (!enter(2, "Showstandbutton")) return;
    Disablejoystick = true;
    Enabletexts(3);
    // The same button serves for crouching and standing, so it must be visible and touchable until
    // the jump step.
    show(Crouch, true);
}

void Controlstutorial::ShowJumpbutton() {
    if (!enter(3, "ShowJumpbutton")) return;
    // The finished control stays visible but stops taking touches, so the player can only go on
    // with the new one.
    touchable(Crouch, false);
    show(Jumpbtn, true);
    Enabletexts(4);
}

void Controlstutorial::ShowZoomInbutton() {
    if (!enter(4, "ShowZoomInbutton")) return;
    touchable(Jumpbtn, false);
    show(Zoombtn, true);
    Enabletexts(5);
}

void Controlstutorial::Showshootbutton() {
    if (!enter(5, "Showshootbutton")) return;
    Enabletexts(6);
    touchable(Zoombtn, false);
    show(Shootbtn, true);
}

void Controlstutorial::ShowZoomOutbutton() {
    if (!enter(6, "ShowZoomOutbutton")) return;
    touchable(Jumpbtn, false);
    // Undoes the lock from the shoot step, since the same zoom button is needed again to zoom out.
    touchable(Zoombtn, true);
    show(Zoombtn, true);
    Enabletexts(7);
}

void Controlstutorial::Enableallbuttons() {
    // Needs Count 7, the value ShowZoomOutbutton leaves. An early or repeated call returns without
    // a log line, unlike the steps that use enter.
    if (Onlyonce || Count != kFinished - 1) return;
    Onlyonce = true;
    Count = kFinished;
    Enabletexts(-1);
    // Only touch is restored here; each of the five controls was already made visible by its own
    // step.
    for (const auto* control : {&Joystick, &Jumpbtn, &Zoombtn, &Crouch, &Shootbtn}) touchable(*control, true);
    Disablejoystick = false;
    Enabletexts(8);
    // Scheduled on the mission controller, which owns the operation, not on this object.
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->invoke("HelpComplete", kHelpCompleteDelay);
    else engine::Log::warning("Controlstutorial: no mission controller to end the tutorial");
    // Written without waiting for the delayed call, and also when no mission controller was found,
    // so the finished tutorial is not repeated.
    engine::Prefs::setInt("Help", 1);
}
