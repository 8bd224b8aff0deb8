/*
 * Runs a held gun: aiming, firing, reloading, sounds and ejected casings. Each frame onFrame eases
 * the cameras, moves the gun between hip and aim, reloads an empty magazine and then fires if the
 * trigger is held. A shot leaves as a "fire" message to the ray origin, whose resolver got its
 * numbers from onstart. Waits run as named routines, and canfire, canreload, canaim and
 * isreloading are the gates through which these, the frame and the operations hold each other
 * back.
 */
#include "player/genericShooter.h"

#include <algorithm>
#include <string>

#include "menus/LevelselectionPage.h"
#include "mission/Tutorial.h"
#include "mission/UIcontrol.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "player/CameraControllesAssaults.h"
#include "player/playercontroller.h"
#include "player/raycastfire.h"
#include "player/weaponSway.h"

engine::Ref<genericShooter> genericShooter::myScript;

namespace {
ENGINE_STATIC_FIELD(genericShooter, myScript);

const engine::Vector3 kShellForce{20, 80, 0};
const engine::Vector3 kShellTorque{35, 45, 0};
constexpr float kRetractSpeed = 5;
constexpr double kCamSwitchDelay = 0.05;
// Frame times summed in floats land a hair above zero after a whole delay;
// without the slack every shot would come a frame late and the rate drift.
constexpr float kFireSlack = 1e-4f;

void showScope(bool on) {
    if (!UIcontrol::Obj) return;
    if (engine::Image* scope = UIcontrol::Obj->Sniperscope.get()) scope->setEnabled(on);
}

// A bonus level is armed and is the one being played. The key alone only
// says the bonus level waits to replace its career level on its next play;
// whether level set-up has mapped the number yet depends on start order, so
// both numbers count.
bool playingBonusLevel() {
    const int level = LevelselectionPage::CurrentLevel;
    if ((level == 3 || level == 100) && engine::Prefs::getInt("BonusLevel_3") == 1) return true;
    if ((level == 7 || level == 200) && engine::Prefs::getInt("BonusLevel_7") == 1) return true;
    return false;
}

}  // namespace

ENGINE_CLASS_TABLE(genericShooter,
                   b.field("normalposition", &genericShooter::normalposition)
                       .field("aimposition", &genericShooter::aimposition)
                       .field("aimFOV", &genericShooter::aimFOV)
                       .field("normalFOV", &genericShooter::normalFOV)
                       .field("weaponnormalFOV", &genericShooter::weaponnormalFOV)
                       .field("weaponaimFOV", &genericShooter::weaponaimFOV)
                       .field("speed", &genericShooter::speed)
                       .field("player", &genericShooter::player)
                       .field("weaponRoot", &genericShooter::weaponRoot)
                       .field("twohanded", &genericShooter::twohanded)
                       .field("myAudioSource", &genericShooter::myAudioSource)
                       .field("fireAudioSource", &genericShooter::fireAudioSource)
                       .field("emptySound", &genericShooter::emptySound)
                       .field("fireSound", &genericShooter::fireSound)
                       .field("readySound", &genericShooter::readySound)
                       .field("reloadSound", &genericShooter::reloadSound)
                       .field("ammoToReload", &genericShooter::ammoToReload)
                       .field("projectilecount", &genericShooter::projectilecount)
                       .field("inaccuracy", &genericShooter::inaccuracy)
                       .field("spreadNormal", &genericShooter::spreadNormal)
                       .field("spreadAim", &genericShooter::spreadAim)
                       .field("force", &genericShooter::force)
                       .field("damage", &genericShooter::damage)
                       .field("range", &genericShooter::range)
                       .field("fireAnim", &genericShooter::fireAnim)
                       .field("fireAnimSpeed", &genericShooter::fireAnimSpeed)
                       .field("reloadAnim", &genericShooter::reloadAnim)
                       .field("readyAnim", &genericShooter::readyAnim)
                       .field("shell", &genericShooter::shell)
                       .field("shellPos", &genericShooter::shellPos)
                       .field("shellejectdelay", &genericShooter::shellejectdelay)
                       .field("ammo", &genericShooter::ammo)
                       .field("currentammo", &genericShooter::currentammo)
                       .field("muzzle", &genericShooter::muzzle)
                       .field("clipShell", &genericShooter::clipShell)
                       .field("retractPos", &genericShooter::retractPos)
                       .field("weaponcamera", &genericShooter::weaponcamera)
                       .field("nextField", &genericShooter::nextField)
                       .field("weaponnextfield", &genericShooter::weaponnextfield)
                       .field("canaim", &genericShooter::canaim)
                       .field("retract", &genericShooter::retract)
                       .field("canfire", &genericShooter::canfire)
                       .field("canreload", &genericShooter::canreload)
                       .field("isreloading", &genericShooter::isreloading)
                       .field("rayfirer", &genericShooter::rayfirer)
                       .field("frame", &genericShooter::frame)
                       .field("audioTime", &genericShooter::audioTime)
                       .field("DelayForShoot", &genericShooter::DelayForShoot)
                       .field("Hands", &genericShooter::Hands)
                       .field("GunMesh", &genericShooter::GunMesh)
                       .field("Bulletshells", &genericShooter::Bulletshells)
                       .field("Cam", &genericShooter::Cam)
                       .field("Ignorenow", &genericShooter::Ignorenow)
                       .field("playerscript", &genericShooter::playerscript)
                       .field("timefire", &genericShooter::timefire)
                       .op("onstart", &genericShooter::onstart)
                       .op("fire", &genericShooter::fire)
                       .op("reload", &genericShooter::reload)
                       .op("OnShoot", &genericShooter::OnShoot)
                       .op("UpdateAmmoCount", &genericShooter::UpdateAmmoCount)
                       .op("doRetract", &genericShooter::doRetract)
                       .op("doNormal", &genericShooter::doNormal)
                       .op("ejectshell", &genericShooter::ejectshell)
                       .op("deactivateShell", &genericShooter::deactivateShell)
                       .op("setreload", &genericShooter::setreload)
                       .op("CamSwitching", &genericShooter::CamSwitching))

engine::ClipPlayer* genericShooter::clips() const { return gameObject().getComponent<engine::ClipPlayer>(); }

void genericShooter::onCreate() { myScript = this; }

void genericShooter::onFirstRun() {
    sway_ = gameObject().getComponent<weaponSway>();
    // Start from the hip view rather than easing in from nothing on the first frame.
    nextField = normalFOV;
    weaponnextfield = weaponnormalFOV;

    if (engine::ClipPlayer* c = clips()) c->stop();
    onstart();
    if (muzzle) muzzle->setActive(false);
    if (player) playerscript = player->getComponent<playercontroller>();
    if (playingBonusLevel()) ammoToReload = 2;
}

// The resolver receives copies, so a field changed here afterwards is passed on only by the next
// call.
void genericShooter::handToResolver() {
    if (!rayfirer) return;
    raycastfire* resolver = rayfirer->getComponent<raycastfire>();
    if (!resolver) return;
    resolver->inaccuracy = inaccuracy;
    resolver->damage = damage;
    resolver->range = range;
    resolver->force = force;
    resolver->projectilecount = projectilecount;
}

void genericShooter::onstart() {
    if (myAudioSource) myAudioSource->stop();
    if (fireAudioSource) fireAudioSource->stop();
    retract = false;

    if (weaponRoot)
        if (auto* arms = weaponRoot->getComponent<engine::Animator>()) arms->setBool("twohanded", twohanded);

    handToResolver();

    // Has to come before the reload below, which gives up while a clip is still playing.
    if (engine::ClipPlayer* c = clips()) c->stop();

    if (isreloading) {
        // A reload that was cut short goes on for its unplayed rest.
        reload();
        // Leaves before the ready sound and clip, which would take over the source and clip player
        // the reload is using. Firing waits for setreload.
        return;
    }

    if (clipShell) clipShell->setActive(true);
    playFrom(readySound, 0);
    if (engine::ClipPlayer* c = clips(); c && readyAnim) c->play(readyAnim);
    canfire = true;
}

void genericShooter::onFrame() {
    // Also freezes timefire and the two reload positions taken below.
    if (Ignorenow) return;
    const float dt = static_cast<float>(engine::Time::deltaTime());
    engine::ClipPlayer* c = clips();

    // Audio and clip positions are noted every frame because onstart stops both players before it
    // resumes a cut reload. By then only these copies tell reload where to go on.
    audioTime = myAudioSource ? static_cast<float>(myAudioSource->time()) : 0.0f;
    engine::ClipState* reloadState = c && reloadAnim ? c->state(reloadAnim) : nullptr;
    frame = reloadState ? static_cast<float>(reloadState->normalizedTime()) : 0.0f;

    easeCameras(2 * dt);
    // Has to run before the trigger test: while retract is set it clears canfire, which blocks the
    // shot further down in the same frame.
    followAim(speed);

    if (currentammo <= 0) {
        if (ammo > 0) {
            // A refill after the empty click must still be able to reload:
            // nothing else would lift the block the click left behind.
            canreload = true;
            reload();
        } else {
            // Magazine and reserve are both empty. canreload stays false only after a frame in
            // which Fire1 went down; the next frame without a new press raises it again.
            canfire = false;
            canreload = false;
            if (engine::Input::getButtonDown("Fire1")) {
                if (myAudioSource && emptySound) myAudioSource->playOneShot(emptySound);
            } else {
                canreload = true;
            }
        }
    }

    // Runs on below zero while idle, so the first shot comes at once. It is reset to the full
    // delay without carrying over the overshoot: with a delay of 0.1 and frames of 0.03 it reads
    // 0.07, 0.04, 0.01, -0.02, so shots come every 0.12 seconds.
    timefire -= dt;
    const bool trigger = engine::Input::getKey(engine::KeyCode::F) || UIcontrol::Enableshoot;
    // fire() does not clear canfire; the pace between shots comes from timefire alone.
    if (trigger && canfire && !isreloading && timefire <= kFireSlack) {
        fire();
        timefire = DelayForShoot;
    }
}

// Covers a share of the remaining gap per frame, so the view slows as it nears its target. With dt
// 0.02 the main camera's share is 0.1: going from 60 to 40 it reads 58, then 56.2. The weapon
// camera's share comes ready-made from the caller, frame time included.
void genericShooter::easeCameras(float weaponEase) {
    const float dt = static_cast<float>(engine::Time::deltaTime());
    if (Cam) {
        Cam->fieldOfView = engine::math::lerp(Cam->fieldOfView, nextField, 5 * dt);
        // The look controller's gain follows the zoom.
        CameraControllesAssaults::_targetFieldOfView = Cam->fieldOfView;
    }
    if (weaponcamera) weaponcamera->fieldOfView = engine::math::lerp(weaponcamera->fieldOfView, weaponnextfield, weaponEase);
}

void genericShooter::followAim(float aimSpeed) {
    const float dt = static_cast<float>(engine::Time::deltaTime());
    engine::Transform& gun = transform();
    if (retract) {
        // Cleared anew every frame, since OnShoot or setreload may raise it while the gun is down.
        canfire = false;
        gun.setLocalPosition(engine::math::moveTowards(gun.localPosition(), retractPos, kRetractSpeed * dt));
        nextField = normalFOV;
        weaponnextfield = weaponnormalFOV;
    }

    // setreload holds canaim false, so a reload brings the gun back to the hip even while zoom is
    // held.
    aiming_ = (engine::Input::getKey(engine::KeyCode::Z) || UIcontrol::Enablezoom) && canaim;
    if (aiming_) {
        inaccuracy = spreadAim;
        if (sway_) sway_->doaim = true;
        gun.setLocalPosition(engine::math::moveTowards(gun.localPosition(), aimposition, aimSpeed * dt));
        // Started every frame, each with the state of its own frame, so meshes and scope follow
        // the button about kCamSwitchDelay later.
        startRoutine(camSwitch(false), "CamSwitching");
        nextField = aimFOV;
        weaponnextfield = weaponaimFOV;
    } else {
        inaccuracy = spreadNormal;
        if (sway_) sway_->doaim = false;
        // The way back uses the gun's own speed, whatever aimSpeed the caller passed.
        gun.setLocalPosition(engine::math::moveTowards(gun.localPosition(), normalposition, speed * dt));
        startRoutine(camSwitch(true), "CamSwitching");
        nextField = normalFOV;
        weaponnextfield = weaponnormalFOV;
    }
}

// followAim starts the result under the name "CamSwitching", the same name by which reload stops
// it.
engine::Routine genericShooter::camSwitch(bool Is_CamState) { return CamSwitching(Is_CamState); }

// Ready and reload sounds share this source, so a new one replaces the old. Shots use
// fireAudioSource and leave it alone. The start position lets a resumed reload continue its sound
// instead of repeating it.
void genericShooter::playFrom(const engine::AudioClip& clip, float at) {
    if (!myAudioSource) return;
    myAudioSource->setClip(clip);
    myAudioSource->setTime(at);
    myAudioSource->loop = false;
    myAudioSource->volume = 1;
    myAudioSource->play();
}

void genericShooter::shotEffects() {
    if (muzzle && !muzzle->activeSelf()) muzzle->setActive(true);
    // A message rather than a direct call, so other components on the ray origin, such as the one
    // that leaves bullet holes, act on the same shot.
    if (rayfirer) rayfirer->sendMessage("fire");
    if (fireAudioSource) {
        fireAudioSource->setClip(fireSound);
        // Varies the pitch a little from shot to shot; a random value of 0.5 gives 1.03.
        fireAudioSource->pitch = 0.98f + 0.1f * engine::Random::value();
        fireAudioSource->play();
    }
}

// True is the hip view, with gun and hands drawn and the scope hidden; false is the reverse. The
// state is fixed when the routine starts, not read after the wait.
engine::Routine genericShooter::CamSwitching(bool Is_CamState) {
    co_await engine::WaitSeconds(kCamSwitchDelay);
    for (const auto& part : GunMesh)
        if (part)
            if (auto* r = part->getComponent<engine::MeshRenderer>()) r->setEnabled(Is_CamState);
    if (Hands)
        if (auto* r = Hands->getComponent<engine::SkinnedMeshRenderer>()) r->setEnabled(Is_CamState);
    showScope(!Is_CamState);
}

void genericShooter::fire() {
    invoke("OnShoot", DelayForShoot);
    shotEffects();
    if (engine::ClipPlayer* c = clips(); c && fireAnim) {
        if (engine::ClipState* s = c->state(fireAnim)) s->speed = fireAnimSpeed;
        c->play(fireAnim);
    }

    currentammo -= 1;
    startRoutine(ejectshell(shellejectdelay), "ejectshell");
    // If the shot clip was just started, reload gives up here and onFrame tries again until the
    // clip has ended. Without a clip player it can go ahead at once, and the count sent below then
    // includes the new rounds.
    if (currentammo <= 0) reload();
    UpdateAmmoCount();
}

// Serves both a fresh reload and the rest of one that was cut short; isreloading tells them apart.
// Only a fresh one moves rounds from reserve to magazine.
void genericShooter::reload() {
    engine::ClipPlayer* c = clips();
    // Waits for the shot clip; the frame retries.
    if (c && c->isPlaying()) return;
    if (!canreload) return;
    // A cut reload already moved its cartridges; a fresh one needs some to move.
    const bool resuming = isreloading;
    // An empty reserve does not stop a resumed reload, whose rounds are already counted. The flag
    // behind this test has to be read before setreload is started, because that routine raises it
    // and a fresh reload could then pass for a resumed one.
    if (!resuming && ammo <= 0) return;

    engine::ClipState* state = c && reloadAnim ? c->state(reloadAnim) : nullptr;
    // Without a clip state the timers still run, on the length stored with the clip itself.
    const float length = state ? static_cast<float>(state->length()) : static_cast<float>(reloadAnim.length);
    const float played = length * frame;

    // For a clip of 2 seconds cut at frame 0.25, 0.5 has been played: the gun is ready after 1.5
    // seconds and the magazine shows again after 0.5. Cut at 0.75, the gun needs 0.5 seconds and
    // the magazine is not hidden again.
    startRoutine(setreload(length - played), "setreload");
    // Past the half the magazine is already back in.
    if (length * 0.5f - played > 0) startRoutine(deactivateShell(length * 0.5f - played), "deactivateShell");

    playFrom(reloadSound, audioTime);
    if (state) {
        state->time = played;
        c->play(reloadAnim);
    }

    if (!resuming) {
        // Stored back: once the reserve ran below the magazine size, later
        // reloads load that smaller number.
        ammoToReload = std::min(ammoToReload, ammo);
        // With ammoToReload 30 and a reserve of 12, 12 rounds move and the reserve drops to 0.
        // They count from the start of the reload, so onFrame sees a filled magazine and does not
        // begin another one; isreloading holds fire until the wait is over.
        ammo -= ammoToReload;
        currentammo += ammoToReload;
    }

    // Hidden at once: switches still pending from the aiming frames would show it again.
    stopRoutine("CamSwitching");
    showScope(false);
    advanceTutorial();
}

// Runs on every reload that goes ahead, resumed ones included, so Shootlearned is called
// repeatedly. The tutorial wired to the UI wins over the static one.
void genericShooter::advanceTutorial() {
    Tutorial* tutorial = UIcontrol::Obj ? UIcontrol::Obj->Tutorialref.get() : nullptr;
    if (!tutorial) tutorial = Tutorial::Obj.get();
    if (tutorial) tutorial->Shootlearned();
}

// Holds aim and fire for the length of the wait. If the routine is cut off during it, isreloading
// stays true, and that is what makes onstart take up the rest.
engine::Routine genericShooter::setreload(float waitTime) {
    canaim = false;
    isreloading = true;
    co_await engine::WaitSeconds(waitTime);
    isreloading = false;
    canaim = true;
    // Re-arms after a refill of an empty gun, where nothing else would.
    canfire = true;
}

engine::Routine genericShooter::deactivateShell(float waitTime) {
    if (clipShell) clipShell->setActive(false);
    co_await engine::WaitSeconds(waitTime);
    if (clipShell) clipShell->setActive(true);
}

// Re-arms the gun DelayForShoot after a shot. fire schedules it by its name as a string, so the
// two must change together.
void genericShooter::OnShoot() { canfire = true; }

void genericShooter::UpdateAmmoCount() {
    if (UIcontrol::Obj) UIcontrol::Obj->ShowAmmoCount(currentammo, ammo);
}

// Only sets the flag; followAim does the moving, frame by frame.
void genericShooter::doRetract() { retract = true; }

void genericShooter::doNormal() {
    // Cleared first, so that the next followAim does not take back the canfire that onstart
    // raises.
    retract = false;
    onstart();
}

engine::Routine genericShooter::ejectshell(float waitTime) {
    co_await engine::WaitSeconds(waitTime);
    ejectOne();
}

// Throws out one casing. New ones are made until the pool is full, even if an older one already
// lies inactive; after that the first inactive casing is used again, and with none free the shot
// goes without.
void genericShooter::ejectOne() {
    if (!shellPos) return;
    // Casings removed by something else free their place in the pool.
    std::erase_if(Bulletshells, [](const engine::Ref<engine::GameObject>& s) { return !s || s->isDestroying(); });
    const engine::Vector3 pos = shellPos->transform().position();
    const engine::Quaternion rot = shellPos->transform().rotation();

    engine::GameObject* casing = nullptr;
    if (static_cast<int>(Bulletshells.size()) < kShellPoolSize) {
        if (!shell) return;
        casing = &world().instantiate(*shell, pos, rot);
        casing->setActive(true);
        Bulletshells.emplace_back(casing);
    } else {
        // The erase above has dropped empty entries, so each one can be used here without a test.
        for (const auto& s : Bulletshells)
            if (!s->activeSelf()) {
                casing = s.get();
                break;
            }
        if (!casing) return;  // all ten still flying
        if (auto* body = casing->getComponent<engine::Rigidbody>()) {
            // Wipes the motion left from the last flight, which would otherwise add to the new
            // push.
            body->setVelocity(engine::Vector3{0});
            body->setAngularVelocity(engine::Vector3{0});
        }
        casing->setActive(true);
        casing->transform().setPositionAndRotation(pos, rot);
    }
    // Force and torque act along the casing's own axes, just set from shellPos, so casings leave
    // on the same side of the gun whichever way it points.
    if (auto* body = casing->getComponent<engine::Rigidbody>()) {
        body->addRelativeForce(kShellForce);
        body->addRelativeTorque(kShellTorque);
    }
}
