/*
 * Flies a gunship through a small state machine: onFrame runs one step for the current state, and
 * the steps, the shot ray and CheckHealth move it to the next. Patrol lasts until CheckHealth
 * reports a hit, then bursts and pauses alternate until the player or the gunship dies. Within a
 * burst, Shootraycastnow keeps itself going by scheduling its own next call, so whatever ends the
 * burst must cancel that call or make it return early. Isshooting spans the whole attack, pauses
 * included, while Isdead closes the frame steps and the ray for good. Crash effects are cleared by
 * a delayed call, which needs no frame step.
 */
#include "enemies/Choppergun.h"

#include <string>

#include "mission/UIcontrol.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "player/Poolmanager.h"
#include "player/playercontroller.h"
#include "state/LayersAndTags.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The delayed calls go by name, so these strings must match the names given to .op in the class
// table below. The one for Bulleteffects is also the key under which its routine is stopped and
// restarted.
constexpr const char* kShootraycastnow = "Shootraycastnow";
constexpr const char* kChangepoint = "Changepoint";
constexpr const char* kDisbaleeffects = "Disbaleeffects";
constexpr const char* kBulleteffects = "Bulleteffects";
constexpr const char* kFallTrigger = "Fallnow";

// Patrol: units a second toward the point, and the share of the turn toward
// it per second.
constexpr float kPatrolSpeed = 2;
constexpr float kPatrolTurn = 0.15f;
// Attack: where it hangs above the player, and how fast it gets there, turns
// its body and swings its guns (shares per second).
const Vector3 kAttackOffset{50, 50, 50};
// These rates are multiplied by the frame time and used as a share of what remains, so movement is
// quick at first and eases out. At 0.02 s a frame, 0.5 closes 1% of the remaining distance, 5
// makes 10% of the turn and 15 makes 30%.
constexpr float kCloseInRate = 0.5f;
constexpr float kYawRate = 5;
constexpr float kPivotRate = 15;
// A new patrol point after the first second, then every ten.
constexpr double kFirstPointDelay = 1;
constexpr double kPointInterval = 10;
// What one shot ray that meets the player takes off him.
constexpr float kGunDamage = 5;
constexpr float kRayRange = 1000;
// Ten tracers a burst step, a tenth of a second apart.
constexpr int kBulletEffects = 10;
constexpr double kBulletEffectGap = 0.1;
// The rotor is heard close by only; the Doppler shift of a hovering gunship
// is noise.
constexpr float kRotorMinDistance = 15;
constexpr float kRotorMaxDistance = 20;
// Smoke, fire and the explosion die down this long after the crash.
constexpr double kEffectsLife = 5;
// The level-complete page waits until the wreck has come down.
constexpr double kCompleteDelay = 5;

// Effects and pivots may be left unset in the scene; an empty reference is skipped here so the
// callers need no check of their own.
void setActive(const engine::Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

ENGINE_CLASS_TABLE(Choppergun, b.field("_state", &Choppergun::_state)
                                   .field("_Guneffects", &Choppergun::_Guneffects)
                                   .field("_playerobj", &Choppergun::_playerobj)
                                   .field("_Shootdirectonobj", &Choppergun::_Shootdirectonobj)
                                   .field("_Lookset1", &Choppergun::_Lookset1)
                                   .field("_Lookset2", &Choppergun::_Lookset2)
                                   .field("Health", &Choppergun::Health)
                                   .field("Reducehealth", &Choppergun::Reducehealth)
                                   .field("Initialhealth", &Choppergun::Initialhealth)
                                   .field("Layermaskval", &Choppergun::Layermaskval)
                                   .field("Shootiterationtime", &Choppergun::Shootiterationtime)
                                   .field("Isdead", &Choppergun::Isdead)
                                   .field("Isshooting", &Choppergun::Isshooting)
                                   .field("Shoottimer", &Choppergun::Shoottimer)
                                   .field("Checkshoottimer", &Choppergun::Checkshoottimer)
                                   .field("Reloadtime", &Choppergun::Reloadtime)
                                   .field("checkreloadtime", &Choppergun::checkreloadtime)
                                   .field("Movepointscontainer", &Choppergun::Movepointscontainer)
                                   .field("_Allpoints", &Choppergun::_Allpoints)
                                   .field("_Shootparticles", &Choppergun::_Shootparticles)
                                   .field("_Thisrigidbody", &Choppergun::_Thisrigidbody)
                                   .field("_smokeobj", &Choppergun::_smokeobj)
                                   .field("_Fireobj", &Choppergun::_Fireobj)
                                   .field("_Explosionobj", &Choppergun::_Explosionobj)
                                   .field("_Thisanimator", &Choppergun::_Thisanimator)
                                   .field("_Thisaudio", &Choppergun::_Thisaudio)
                                   .field("_clips", &Choppergun::_clips)
                                   .field("_Playercontrollerref", &Choppergun::_Playercontrollerref)
                                   .field("_Poolmanagerref", &Choppergun::_Poolmanagerref)
                                   .field("Gunfiresource", &Choppergun::Gunfiresource)
                                   .field("Movepos", &Choppergun::Movepos)
                                   .field("pos", &Choppergun::pos)
                                   .field("Newdir", &Choppergun::Newdir)
                                   .field("Currentrot", &Choppergun::Currentrot)
                                   .field("_looksetpos", &Choppergun::_looksetpos)
                                   .field("targetpos", &Choppergun::targetpos)
                                   .field("currentpos", &Choppergun::currentpos)
                                   .field("randomvalue", &Choppergun::randomvalue)
                                   .op("CheckHealth", &Choppergun::CheckHealth)
                                   .op("Changepoint", &Choppergun::Changepoint)
                                   .op("Shootraycastnow", &Choppergun::Shootraycastnow)
                                   .op("Disbaleeffects", &Choppergun::Disbaleeffects)
                                   .op("Bulleteffects", &Choppergun::Bulleteffects))

// ---- start ------------------------------------------------------------------------------------

void Choppergun::onFirstRun() {
    // With no player controller registered yet, both references keep whatever the scene gave them.
    if (playercontroller* body = playercontroller::Obj.get()) {
        _playerobj = &body->gameObject();
        _Playercontrollerref = body;
    }
    // Taken before a hit can lower Health, so the smoke and fire thresholds follow the health set
    // for this gunship and not the default of 100.
    Initialhealth = Health;

    // Rebuilt from the container's children, which replaces a list set in the scene. The markers
    // stop being drawn, but their objects stay, since their positions are the patrol route.
    _Allpoints.clear();
    if (GameObject* container = Movepointscontainer.get()) {
        for (engine::Transform* point : container->transform().children()) {
            _Allpoints.emplace_back(&point->gameObject());
            if (auto* marker = point->gameObject().getComponent<engine::Renderer>()) marker->setEnabled(false);
        }
        // The points mark places in the level, not places around a gunship on the move.
        container->transform().setParent(nullptr, true);
    }
    if (_Allpoints.empty()) engine::Log::warning("{}: no patrol points; it hovers where it was made", gameObject().name());

    // Cast to uint32_t for the raycast, -1 has all 32 bits set, so no layer is left out and walls
    // can stop a shot.
    Layermaskval = -1;
    cancelInvoke(kShootraycastnow);
    // Called directly as well as on the timer, so the first frame already has a point to fly to
    // instead of hovering for a second.
    Changepoint();
    _state = Chopperstatus::Patrol;
    invokeRepeating(kChangepoint, kFirstPointDelay, kPointInterval);

    if (!_Thisrigidbody) _Thisrigidbody = getComponent<engine::Rigidbody>();
    setActive(_smokeobj, false);
    setActive(_Fireobj, false);
    setActive(_Explosionobj, false);
    setGunParticles(false);

    // A spatial blend of 1 makes the source fully positional, without which the distances set here
    // would have no effect. The loop starts by hand, and only if there is a clip for it.
    if (engine::AudioSource* rotor = _Thisaudio.get()) {
        rotor->spatialBlend = 1;
        rotor->dopplerLevel = 0;
        rotor->minDistance = kRotorMinDistance;
        rotor->maxDistance = kRotorMaxDistance;
        rotor->playOnAwake = false;
        if (!_clips.empty()) {
            rotor->setClip(_clips[0]);
            rotor->loop = true;
            rotor->play();
        }
    }

    showGunPivots(false);
    _Poolmanagerref = Poolmanager::Obj;
}

// The object reference wins and the controller's own object is the fallback. The result is null
// when neither is set, so callers must check it.
GameObject* Choppergun::player() const {
    if (_playerobj) return _playerobj.get();
    return _Playercontrollerref ? &_Playercontrollerref->gameObject() : nullptr;
}

// The upper bound is exclusive: with four points the index runs from 0 to 3. The same point can
// come up twice in a row. With no points Movepos stays as it was, and patrolStep does nothing if
// that is unset.
void Choppergun::Changepoint() {
    if (_Allpoints.empty()) return;
    Movepos = _Allpoints[size_t(engine::Random::range(0, int(_Allpoints.size())))];
}

// ---- every frame ------------------------------------------------------------------------------

void Choppergun::onFrame() {
    // After the crash the animator and the rigid body move the wreck; a step run here would pull
    // against them.
    if (Isdead) return;
    const float dt = static_cast<float>(world().deltaTime());
    // A tester's shortcut: open fire without waiting for a hit.
    if (engine::Input::getKeyDown(engine::KeyCode::S)) {
        _state = Chopperstatus::Shoot;
        Isshooting = true;
        shootStep(dt);
        return;
    }
    // A step may change _state, but the new state's step first runs on the next frame.
    switch (_state) {
        case Chopperstatus::Patrol: patrolStep(dt); break;
        case Chopperstatus::Shoot: shootStep(dt); break;
        case Chopperstatus::Refillmode: refillStep(dt); break;
        case Chopperstatus::Dead: break;
    }
}

// Flies at constant speed and does not overshoot. At 2 units a second it covers at most 20 units
// between two timed draws, so a point farther off can be replaced before it is reached.
void Choppergun::patrolStep(float dt) {
    if (!Movepos) return;
    engine::Transform& t = transform();
    pos = Movepos->transform().position();
    currentpos = t.position();
    t.setPosition(engine::math::moveTowards(currentpos, pos, kPatrolSpeed * dt));
    if (Isshooting) return;
    // Measured from the position before this frame's move, so the frame that arrives at the point
    // still has a direction to face.
    Newdir = pos - currentpos;
    // At the point itself there is no way to face.
    if (engine::math::sqrMagnitude(Newdir) <= 0) return;
    t.setRotation(engine::math::nlerp(t.rotation(), engine::math::lookRotation(Newdir), kPatrolTurn * dt));
}

// Checkshoottimer at zero marks the first frame of a burst; that frame fires at once and
// Shootraycastnow then repeats itself. With the defaults, a 2 s burst and a ray every 0.5 s, rays
// leave at about 0, 0.5, 1 and 1.5 s.
void Choppergun::shootStep(float dt) {
    if (Checkshoottimer <= 0) {
        // A call still pending would run beside the chain started here and double the rate of
        // fire.
        cancelInvoke(kShootraycastnow);
        Shootraycastnow();
        setGunParticles(true);
    }
    Checkshoottimer += dt;
    // Back to zero so that the return from the pause counts as a new burst. The pending ray has to
    // be cancelled too, or the chain would go on firing through the pause.
    if (Checkshoottimer >= Shoottimer) {
        Checkshoottimer = 0;
        _state = Chopperstatus::Refillmode;
        cancelInvoke(kShootraycastnow);
        stopGunSound();
    }
    // Tested after the shot, because Shootraycastnow may just have ended the attack. Only this
    // step closes in, so the gunship hangs still during the pause.
    if (Isshooting) closeInOnPlayer(dt);
}

// Makes for a spot about 87 units from the player (50 on each axis), well inside the 1000 units of
// the shot ray, then turns the body and the two gun pivots toward him.
void Choppergun::closeInOnPlayer(float dt) {
    GameObject* target = player();
    if (!target) return;
    engine::Transform& t = transform();
    const Vector3 at = target->transform().position();
    targetpos = at + kAttackOffset;
    t.setPosition(engine::math::lerp(t.position(), targetpos, kCloseInRate * dt));

    // The body only turns about the vertical; pitch and roll stay as they are.
    Currentrot = t.eulerAngles();
    Newdir = at - t.position();
    // With no distance between the two there is no direction to build a rotation from, so the old
    // one is kept. The pivots below are guarded in the same way.
    if (engine::math::sqrMagnitude(Newdir) > 0) {
        const float yaw = engine::math::eulerAngles(engine::math::lookRotation(Newdir)).y;
        const Quaternion level = engine::math::euler(Currentrot.x, yaw, Currentrot.z);
        t.setRotation(engine::math::nlerp(t.rotation(), level, kYawRate * dt));
    }
    // Unlike the body, the pivots take the full direction, pitch included, so the guns can point
    // down at a player below.
    for (const auto& pivot : {_Lookset1, _Lookset2}) {
        if (!pivot) continue;
        engine::Transform& p = pivot->transform();
        _looksetpos = at - p.position();
        if (engine::math::sqrMagnitude(_looksetpos) <= 0) continue;
        p.setRotation(engine::math::nlerp(p.rotation(), engine::math::lookRotation(_looksetpos), kPivotRate * dt));
    }
}

// The first frame of the pause turns the gun particles off, then the time is counted up to
// Reloadtime. With the defaults, 2 s of fire and 4 s of pause make a cycle of about six seconds.
// Isshooting stays set, so the next burst closes in again.
void Choppergun::refillStep(float dt) {
    if (checkreloadtime <= 0) setGunParticles(false);
    checkreloadtime += dt;
    if (checkreloadtime > Reloadtime) {
        checkreloadtime = 0;
        _state = Chopperstatus::Shoot;
    }
}

// ---- the gun ----------------------------------------------------------------------------------

void Choppergun::Shootraycastnow() {
    // crash() does not cancel a pending shot, so this check is what ends the chain once the
    // gunship is down.
    if (Isdead) return;
    playercontroller* body = _Playercontrollerref.get();
    // Returning before the invoke below leaves no further shot scheduled. A player object without
    // a controller does not count as dead: it is still aimed at, but takes no damage.
    if (body && body->IsDead) {
        // Nobody left to shoot: back to the patrol until the next hit.
        Isshooting = false;
        _state = Chopperstatus::Patrol;
        showGunPivots(false);
        stopGunSound();
        return;
    }
    GameObject* target = player();
    // Without a target or an aiming node no ray is cast, but the rhythm, the tracers and the sound
    // go on.
    if (target && _Shootdirectonobj) {
        engine::Transform& gun = _Shootdirectonobj->transform();
        const Vector3 toPlayer = target->transform().position() - gun.position();
        // The aim snaps straight to the player with no easing, so the ray misses him only if
        // something is in the way. At zero distance the old aim is kept.
        if (engine::math::sqrMagnitude(toPlayer) > 0) gun.setRotation(engine::math::lookRotation(toPlayer));
        // Cleared so that a miss does not leave the previous shot's result in the field.
        hit = {};
        if (engine::Physics::raycast(gun.position(), gun.forward(), kRayRange, uint32_t(Layermaskval), hit)) {
            if (GameObject* struck = hit.gameObject.get()) {
                if (struck->compareTag(tags::kPlayer)) {
                    if (body) body->DamagePlayer(kGunDamage);
                } else if (struck->compareTag(tags::kVehicle)) {
                    // The ray may strike a part of the vehicle, so the message goes to the top of
                    // its hierarchy.
                    struck->transform().root().gameObject().sendMessage("Checkhealth");
                }
            }
        }
    }
    // Schedules the next shot whether or not this one hit. The chain runs until the burst ends,
    // the player is found dead or the gunship is down.
    invoke(kShootraycastnow, Shootiterationtime);
    // Ten effects at 0.1 s take a full second, twice the default time between shots. Stopping the
    // old run keeps two from overlapping, so a shot followed by another shows about five.
    stopRoutine(kBulleteffects);
    startRoutine(Bulleteffects(), kBulleteffects);
    if (Gunfiresource) Gunfiresource->play();
}

// Each pass places one pooled tracer at a random muzzle and switches that muzzle on. If the pool,
// the muzzles or a free tracer is lacking, the pass still waits its turn, so the timing holds.
engine::Routine Choppergun::Bulleteffects() {
    for (int i = 0; i < kBulletEffects; ++i) {
        if (Poolmanager* pool = _Poolmanagerref.get(); pool && !_Guneffects.empty()) {
            engine::Ref<GameObject> tracer = pool->GetPoolobject(pool->GetEffectIndex(EffectType::Riflebullets));
            if (tracer) {
                randomvalue = engine::Random::range(0, int(_Guneffects.size()));
                if (GameObject* muzzle = _Guneffects[size_t(randomvalue)].get()) {
                    const engine::Transform& m = muzzle->transform();
                    tracer->transform().setPositionAndRotation(m.position(), m.rotation());
                }
            }
        }
        // With no muzzles set, randomvalue is still 0, which would already be outside the empty
        // list.
        if (randomvalue >= 0 && size_t(randomvalue) < _Guneffects.size()) setActive(_Guneffects[size_t(randomvalue)], true);
        co_await engine::WaitSeconds(kBulletEffectGap);
    }
}

void Choppergun::showGunPivots(bool on) {
    setActive(_Lookset1, on);
    setActive(_Lookset2, on);
}

void Choppergun::setGunParticles(bool on) {
    for (const auto& p : _Shootparticles) setActive(p, on);
}

void Choppergun::stopGunSound() {
    if (Gunfiresource) Gunfiresource->stop();
}

// ---- hits and the crash -----------------------------------------------------------------------

void Choppergun::CheckHealth() {
    // Health may drop just below zero and then stays there. From 100 in steps of 5, the twentieth
    // hit reaches 0, the next gives -5, and later ones change nothing.
    if (Health >= 0) Health -= Reducehealth;
    // The first hit (or the first since the player died) starts the attack.
    if (!Isshooting && !Isdead) {
        // Later hits skip this block because Isshooting is already set, so a hit during the pause
        // does not cut the pause short.
        Isshooting = true;
        _state = Chopperstatus::Shoot;
        showGunPivots(true);
    }
    // Integer shares: from 100, smoke starts at 50 (the tenth hit of 5) and fire at 25 (the
    // fifteenth). A hit on the wreck passes both tests again and relights them until the next
    // Disbaleeffects.
    if (Health <= Initialhealth / 4 && _Fireobj) _Fireobj->setActive(true);
    if (Health <= Initialhealth / 2 && _smokeobj) _smokeobj->setActive(true);
    if (Health > 0) return;

    // The gunship is one kill, however often its wreck is hit.
    if (!Isdead) {
        ++UIcontrol::Noofenemieskilled;
        UIcontrol* ui = UIcontrol::Obj.get();
        if (ui && ui->Targettext)
            ui->Targettext->text =
                std::to_string(UIcontrol::Noofenemieskilled) + " / " + std::to_string(UIcontrol::Leveltarget);
        // The page is not asked for again while it is already showing. The test is "at least" the
        // target, so a kill beyond it still completes the level.
        if (ui && !(ui->Levelcompleteset && ui->Levelcompleteset->activeSelf())) {
            engine::Log::write(engine::LogLevel::Log, "Showlevelcomplete...");
            if (UIcontrol::Noofenemieskilled >= UIcontrol::Leveltarget) ui->invoke("ShowLevelComplete", kCompleteDelay);
        }
        // Set only after the kill is counted, since it is also the flag that keeps the count to
        // one.
        Isdead = true;
    }
    crash();
}

// Runs again for each hit on the wreck, so its steps must bear repeating: the rigid body is added
// only if there is none, and the rest restarts sound and effects.
void Choppergun::crash() {
    _state = Chopperstatus::Dead;
    if (engine::AudioSource* source = _Thisaudio.get(); source && _clips.size() > 1) {
        // The source was looping the rotor; with loop left on, the destruction clip would repeat
        // without end.
        source->loop = false;
        source->setClip(_clips[1]);
        source->play();
    }
    // Without a body of its own it would hang in the air where it died.
    if (!_Thisrigidbody) _Thisrigidbody = gameObject().addComponent<engine::Rigidbody>();
    setActive(_Shootdirectonobj, false);
    setActive(_Explosionobj, true);
    showGunPivots(false);
    invoke(kDisbaleeffects, kEffectsLife);
    if (_Thisanimator) _Thisanimator->setTrigger(kFallTrigger);
    stopGunSound();
}

void Choppergun::Disbaleeffects() {
    setActive(_smokeobj, false);
    setActive(_Fireobj, false);
    setActive(_Explosionobj, false);
}
