/*
 * Brings the older menu's settings pop-up in and out and switches its mute. The mute lives in a
 * static flag, from which CheckSoundStatus picks the button to offer, while the two sound
 * operations set the listener's volume themselves. Other code reaches the pop-up through Obj,
 * which is set when the component is created.
 */
#include "menus/Settingspage.h"

#include "menus/Menupage.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/StaticRegistry.h"

engine::Ref<Settingspage> Settingspage::Obj;
bool Settingspage::IsMute = false;

namespace {
ENGINE_STATIC_FIELD(Settingspage, Obj);
ENGINE_STATIC_FIELD(Settingspage, IsMute);

void show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

void click() {
    if (Menupage::Obj) Menupage::Obj->Playbuttonsound();
}
}  // namespace

ENGINE_CLASS_TABLE(Settingspage, b.field("Setanim", &Settingspage::Setanim)
    .field("Soundon", &Settingspage::Soundon)
    .field("Soundoff", &Settingspage::Soundoff)
    .op("Settingsup", &Settingspage::Settingsup)
    .op("SettingsDown", &Settingspage::SettingsDown)
    .op("ShowMenunow", &Settingspage::ShowMenunow)
    .op("Disablenow", &Settingspage::Disablenow)
    .op("Soundonfunc", &Settingspage::Soundonfunc)
    .op("Soundofffunc", &Settingspage::Soundofffunc)
    .op("CheckSoundStatus", &Settingspage::CheckSoundStatus))

void Settingspage::onCreate() {
    // Obj is set before the object is hidden, so the pop-up can be found and opened while
    // inactive.
    Obj = this;
    gameObject().setActive(false);
}

void Settingspage::Settingsup() {
    gameObject().setActive(true);
    if (Setanim) Setanim->setTrigger("Setin");
    CheckSoundStatus();
}

void Settingspage::SettingsDown() {
    Menupage::Leave(*this, Setanim.get());
    click();
}

void Settingspage::ShowMenunow() { SettingsDown(); }

void Settingspage::Disablenow() { gameObject().setActive(false); }

void Settingspage::Soundonfunc() {
    IsMute = false;
    CheckSoundStatus();
    engine::AudioListener::volume = 1;
}

void Settingspage::Soundofffunc() {
    // The flag must change before CheckSoundStatus, which chooses the button from it.
    IsMute = true;
    engine::AudioListener::volume = 0;
    CheckSoundStatus();
}

void Settingspage::CheckSoundStatus() {
    // Hiding both first leaves just one on show: Soundon when muted, Soundoff otherwise.
    show(Soundon, false);
    show(Soundoff, false);
    show(IsMute ? Soundon : Soundoff, true);
    click();
}
