#pragma once
// The player's long-range rifle: aim and fire input, the move between hip
// and aim, the scope zoom of both cameras, magazine and reserve, the gun's
// clips and sounds and the casings. What a shot hits is the resolver's
// business; the rifle only tells it to fire.

#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

namespace engine {
class AudioSource;
class Camera;
class ClipPlayer;
}  // namespace engine
class playercontroller;
class weaponSway;

class genericShooter : public engine::Component {
    ENGINE_COMPONENT(genericShooter, engine::Component)
public:
    // The rifle created last; pick-ups add ammunition through it.
    static engine::Ref<genericShooter> myScript;

    engine::Vector3 normalposition{0};
    engine::Vector3 aimposition{0};
    float aimFOV = 45;
    float normalFOV = 65;
    float weaponnormalFOV = 32;
    float weaponaimFOV = 20;
    float speed = 1;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> weaponRoot;  // carries the arms' animator
    bool twohanded = false;
    engine::Ref<engine::AudioSource> myAudioSource;
    engine::Ref<engine::AudioSource> fireAudioSource;
    engine::AudioClip emptySound, fireSound, readySound, reloadSound;
    int ammoToReload = 20;  // the magazine size
    int projectilecount = 1;
    float inaccuracy = 0.02f;
    float spreadNormal = 0.08f;
    float spreadAim = 0.02f;
    float force = 500;
    float damage = 50;
    float range = 100;
    engine::AnimationClip fireAnim;
    float fireAnimSpeed = 1.1f;
    engine::AnimationClip reloadAnim, readyAnim;
    engine::Ref<engine::GameObject> shell;  // casing original, cloned on demand
    engine::Ref<engine::GameObject> shellPos;
    float shellejectdelay = 0;
    int ammo = 200;         // reserve
    int currentammo = 20;   // in the magazine
    engine::Ref<engine::GameObject> muzzle;
    engine::Ref<engine::GameObject> clipShell;
    engine::Vector3 retractPos{0};
    engine::Ref<engine::Camera> weaponcamera;
    float nextField = 0;
    float weaponnextfield = 0;
    bool canaim = true;
    bool retract = false;
    bool canfire = true;
    bool canreload = true;
    bool isreloading = false;
    engine::Ref<engine::GameObject> rayfirer;  // carries the shot resolver
    float frame = 0;      // normalized time of the reload clip, this frame
    float audioTime = 0;  // play position of myAudioSource, this frame
    float DelayForShoot = 0;
    engine::Ref<engine::GameObject> Hands;
    std::vector<engine::Ref<engine::GameObject>> GunMesh;
    std::vector<engine::Ref<engine::GameObject>> Bulletshells;
    engine::Ref<engine::Camera> Cam;
    bool Ignorenow = false;
    engine::Ref<playercontroller> playerscript;
    float timefire = 0;

    static constexpr int kShellPoolSize = 10;

    void onCreate() override;
    void onFirstRun() override;
    void onFrame() override;

    // ---- operations ---------------------------------------------------------------
    void onstart();
    void fire();
    void reload();
    void OnShoot();
    void UpdateAmmoCount();
    void doRetract();
    void doNormal();
    engine::Routine ejectshell(float waitTime);
    engine::Routine deactivateShell(float waitTime);
    engine::Routine setreload(float waitTime);
    engine::Routine CamSwitching(bool Is_CamState);

    // The rifle is aiming this frame (last aim test).
    bool aiming() const { return aiming_; }

protected:
    // Shared with the assault rifle, which differs only in pacing and reload.
    engine::ClipPlayer* clips() const;
    // The world camera eases at a fixed rate, the weapon camera by `weaponEase`.
    void easeCameras(float weaponEase);
    // Retract, aim test, spread and the gun's move toward the aim at `aimSpeed`.
    void followAim(float aimSpeed);
    // The mesh switch behind an aim change; each rifle hides its own parts.
    virtual engine::Routine camSwitch(bool Is_CamState);
    void playFrom(const engine::AudioClip& clip, float at);
    // Muzzle flash, the resolver told, the shot sound.
    void shotEffects();
    void handToResolver();
    void ejectOne();
    void advanceTutorial();

    bool aiming_ = false;
    engine::Ref<weaponSway> sway_;
};
