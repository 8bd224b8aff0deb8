#include "player/GenericShooter_Assault.h"

#include <algorithm>

#include "mission/UIcontrol.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "player/playercontroller.h"
#include "player/weaponSway.h"

engine::Ref<GenericShooter_Assault> GenericShooter_Assault::myScript;

namespace {
ENGINE_STATIC_FIELD(GenericShooter_Assault, myScript);

constexpr double kCamSwitchDelay = 0.05;
// The shot state lasts this long: it is what paces automatic fire.
constexpr double kShotTime = 0.1;
constexpr double kMakeReadyAfterShot = 0.2;
// Aiming and firing are blocked this long, the magazine hidden a bit longer;
// the animator keeps the rifle from firing until both reload states are over.
constexpr float kReloadBlock = 1.35f;
constexpr float kMagazineHidden = 1.5f;
constexpr double kReloadTime = 0.75;
constexpr double kReloadClipTime = 1.0;
// Frame times summed on the clock land a hair short of a whole delay; without
// the slack each state would end a frame late and the rate drift.
constexpr double kTimerSlack = 1e-4;

double paced(double delay) { return std::max(0.0, delay - kTimerSlack); }
}  // namespace

ENGINE_CLASS_TABLE(GenericShooter_Assault,
                   b.field("Is_Fire", &GenericShooter_Assault::Is_Fire)
                       .field("Is_ReadyShoot", &GenericShooter_Assault::Is_ReadyShoot)
                       .op("onstart", &GenericShooter_Assault::onstart)
                       .op("fire", &GenericShooter_Assault::fire)
                       .op("reload", &GenericShooter_Assault::reload)
                       .op("OnShoot", &GenericShooter_Assault::OnShoot)
                       .op("CheckFire", &GenericShooter_Assault::CheckFire)
                       .op("doNormal", &GenericShooter_Assault::doNormal)
                       .op("AnimExit", &GenericShooter_Assault::AnimExit)
                       .op("ReloadClip", &GenericShooter_Assault::ReloadClip)
                       .op("MakeReady", &GenericShooter_Assault::MakeReady)
                       .op("CamSwitching", &GenericShooter_Assault::CamSwitching))

// Not the long-range rifle's slot: pick-ups tell the two apart.
void GenericShooter_Assault::onCreate() { myScript = this; }

GenericShooter_Assault* GenericShooter_Assault::inHand() {
    GenericShooter_Assault* rifle = myScript.get();
    return rifle && rifle->gameObject().activeInHierarchy() ? rifle : nullptr;
}

int GenericShooter_Assault::animCount() const {
    const auto* a = gameObject().getComponent<engine::Animator>();
    return a ? a->getInteger(kAnimCount) : kReady;
}

void GenericShooter_Assault::setAnimCount(int state) {
    if (auto* a = gameObject().getComponent<engine::Animator>()) a->setInteger(kAnimCount, state);
}

void GenericShooter_Assault::onFirstRun() {
    sway_ = gameObject().getComponent<weaponSway>();
    nextField = normalFOV;
    weaponnextfield = weaponnormalFOV;
    setAnimCount(kReady);
    onstart();
    if (muzzle) muzzle->setActive(false);
    if (player) playerscript = player->getComponent<playercontroller>();
}

void GenericShooter_Assault::onstart() {
    if (myAudioSource) myAudioSource->stop();
    if (fireAudioSource) fireAudioSource->stop();
    retract = false;
    if (weaponRoot)
        if (auto* arms = weaponRoot->getComponent<engine::Animator>()) arms->setBool("twohanded", twohanded);
    handToResolver();

    // A reload cut short by a retract has already moved its cartridges and
    // its timers still run: starting it again would take a second magazine
    // from the reserve.
    if (isreloading) return;

    setAnimCount(kReady);
    if (clipShell) clipShell->setActive(true);
    playFrom(readySound, 0);
    canfire = true;
}

void GenericShooter_Assault::onFrame() {
    if (Ignorenow) return;
    const float dt = static_cast<float>(engine::Time::deltaTime());
    audioTime = myAudioSource ? static_cast<float>(myAudioSource->time()) : 0.0f;

    easeCameras(5 * dt);
    followAim(2 * speed);

    if (currentammo <= 0) {
        if (ammo > 0) {
            reload();
        } else {
            canfire = false;
            if (engine::Input::getButtonDown("Fire1") && myAudioSource && emptySound) myAudioSource->playOneShot(emptySound);
        }
    }

    const bool trigger = engine::Input::getKey(engine::KeyCode::F) || UIcontrol::Enableshoot;
    if (trigger && canfire && !isreloading) fire();
    if (Is_Fire && Is_ReadyShoot) fire();
}

engine::Routine GenericShooter_Assault::CamSwitching(bool Is_CamState) {
    co_await engine::WaitSeconds(kCamSwitchDelay);
    for (const auto& part : GunMesh)
        if (part)
            if (auto* r = part->getComponent<engine::MeshRenderer>()) r->setEnabled(Is_CamState);
}

engine::Routine GenericShooter_Assault::camSwitch(bool Is_CamState) { return CamSwitching(Is_CamState); }

void GenericShooter_Assault::CheckFire(bool Is_FireInput) {
    // A release always counts: one refused while reloading or lowered would
    // leave the trigger held, and the rifle firing on its own once ready.
    if (!Is_FireInput || (canfire && !isreloading)) Is_Fire = Is_FireInput;
}

void GenericShooter_Assault::OnShoot() { Is_ReadyShoot = true; }

void GenericShooter_Assault::fire() {
    if (animCount() != kReady) return;
    Is_ReadyShoot = false;
    invoke("OnShoot", paced(DelayForShoot));

    shotEffects();

    setAnimCount(kShot);
    currentammo -= 1;
    startRoutine(ejectshell(shellejectdelay), "ejectshell");
    if (currentammo <= 0) {
        Is_Fire = false;
        if (ammo > 0) reload();
    } else {
        invoke("AnimExit", paced(kShotTime));
        invoke("MakeReady", paced(kMakeReadyAfterShot));
    }
    UpdateAmmoCount();
}

void GenericShooter_Assault::reload() {
    // Only ever called with cartridges in reserve; an empty reserve must not
    // put the rifle into a reload that loads nothing.
    if (ammo <= 0) return;
    startRoutine(setreload(kReloadBlock), "setreload");
    startRoutine(deactivateShell(kMagazineHidden), "deactivateShell");
    playFrom(reloadSound, audioTime);
    setAnimCount(kReload);
    invoke("ReloadClip", paced(kReloadTime));

    // Stored back: once the reserve ran below the magazine size, later
    // reloads load that smaller number. The magazine is set, not topped up.
    ammoToReload = std::min(ammoToReload, ammo);
    ammo -= ammoToReload;
    currentammo = ammoToReload;
    advanceTutorial();
}

void GenericShooter_Assault::ReloadClip() {
    setAnimCount(kReloadClip);
    invoke("AnimExit", paced(kReloadClipTime));
    invoke("MakeReady", paced(kReloadClipTime));
}

void GenericShooter_Assault::AnimExit() { setAnimCount(kReady); }

// The hand-back to the ready pose belongs to the animator's own transitions;
// the call stays so scenes that listen for it by name keep working.
void GenericShooter_Assault::MakeReady() {}

void GenericShooter_Assault::doNormal() {
    retract = false;
    onstart();
}
