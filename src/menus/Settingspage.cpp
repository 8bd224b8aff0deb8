#include "menus/Settingspage.h"

#include "menus/OlderMenu.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/StaticRegistry.h"

engine::Ref<Settingspage> Settingspage::Obj;
bool Settingspage::IsMute = false;

namespace {
ENGINE_STATIC_FIELD(Settingspage, Obj);
ENGINE_STATIC_FIELD(Settingspage, IsMute);

constexpr double kLeaveSeconds = 1;

void show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->setActive(on);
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
    Obj = this;
    gameObject().setActive(false);
}

void Settingspage::Settingsup() {
    gameObject().setActive(true);
    if (Setanim) Setanim->setTrigger("Setin");
    CheckSoundStatus();
}

void Settingspage::SettingsDown() {
    if (Setanim) Setanim->setTrigger("Setout");
    oldermenu::ShowFade();
    invoke("Disablenow", kLeaveSeconds);
    oldermenu::PlayClick();
}

void Settingspage::ShowMenunow() { SettingsDown(); }

void Settingspage::Disablenow() { gameObject().setActive(false); }

void Settingspage::Soundonfunc() {
    IsMute = false;
    CheckSoundStatus();
    engine::AudioListener::volume = 1;
}

void Settingspage::Soundofffunc() {
    IsMute = true;
    engine::AudioListener::volume = 0;
    CheckSoundStatus();
}

void Settingspage::CheckSoundStatus() {
    show(Soundon, false);
    show(Soundoff, false);
    show(IsMute ? Soundon : Soundoff, true);
    oldermenu::PlayClick();
}
