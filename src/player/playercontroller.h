#pragma once
// The player's body: walked by the on-screen joystick relative to where the
// look camera faces, with gravity, jumping and footsteps; it carries the
// health, turns a death into the resume page (solo) or a respawn (team), arms
// the gun chosen in the menu and hands its damage to the shot resolver, keeps
// the minimap above the player and starts the kill camera. Its statics carry
// the gun into the level.
//
// The team match's operations are called by name, so the body works (and its
// death is still counted) while team mode has no match.

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

namespace engine {
class Animator;
class AudioSource;
class CharacterController;
class SquadTarget;
}  // namespace engine

class UIcontrol;
class Virtualjoystick;

class playercontroller : public engine::Component {
    ENGINE_COMPONENT(playercontroller, engine::Component)
public:
    // The player of the loaded level.
    static engine::Ref<playercontroller> Obj;
    // Gun the player carries into the level.
    static int Gunindexvalue;

    // ---- movement --------------------------------------------------------------------
    engine::Ref<engine::GameObject> mycamera;   // the look camera; its yaw orients the walk
    engine::Ref<engine::GameObject> reference;  // made at creation: the camera's yaw only
    float jumpHeight = 2;
    float jumpinterval = 1.5f;
    float nextjump = 1.2f;
    float hitpoints = 100;
    float stepinterval = 0;
    float nextstep = 0.5f;
    float gravity = 20;
    float speed = 4;
    float runspeed = 8;
    float dampTime = 2;
    std::vector<engine::AudioClip> footSounds;
    std::vector<engine::AudioClip> Jumpsounds;
    std::vector<engine::AudioClip> Hurtsounds;
    engine::Vector3 forward{0, 0, 1};
    engine::Vector3 right{0};
    engine::Vector3 moveDirection{0};
    engine::Ref<engine::GameObject> weaponRoot;  // carries the arms' animator
    bool isenabled = true;
    engine::Ref<engine::AudioSource> myAudioSource;    // footsteps
    engine::Ref<engine::AudioSource> Hurtsoundsource;  // hurt and landing
    bool mb_AutoMove = false;                           // scripted walking: animation only
    engine::Ref<Virtualjoystick> _Joystickinput;

    // ---- mission state ----------------------------------------------------------------
    bool Finalbulletnow = false;  // the kill camera has begun: immune, shots resolve nothing
    bool IsDead = false;
    engine::Ref<engine::GameObject> Lookobj;  // the point enemies aim at
    engine::Ref<engine::Animator> Playercamanim;  // triggers "Normalmode" / "Crouchmode"
    engine::Ref<UIcontrol> _UIcontrolref;
    std::vector<engine::Ref<engine::GameObject>> Allguns;  // one per gun index
    engine::Ref<engine::GameObject> MapCamera;
    engine::Ref<engine::GameObject> Mapset;
    std::vector<int> WeaponDamagevalues;  // per gun index
    int Assignweapondamagevalue = 0;      // damage of the armed gun
    engine::Ref<engine::GameObject> SnowEffect;  // only in "Theme_3"
    engine::Vector3 Initialpos{0};
    engine::Vector3 pos{0}, rot{0}, Mapiconpos{0}, Mapiconrot{0};
    engine::Ref<engine::Animator> animator;  // the one on weaponRoot
    engine::Vector3 targetDirection{0};
    engine::Ref<engine::CharacterController> controller;
    float hor = 0, ver = 0;
    float _walkspeed = 6;
    engine::Ref<engine::GameObject> Finalset;  // the kill-camera rig

    void onCreate() override;
    void onFirstRun() override;
    void onPhysicsStep() override;
    void onLateFrame() override;

    // The player's object a hit on `struck` is a hit on: `struck` itself when
    // it is tagged "Player", else the nearest object above it that is. The
    // body's own capsule is solid only inside its physics step, so what a
    // soldier's ray or bullet meets between steps is a collider under the
    // body (its hit area). Null for anything else.
    static engine::GameObject* PlayerObjectOf(engine::GameObject& struck);

    // ---- operations ------------------------------------------------------------------------
    void DamagePlayer(float damage);
    // Starts the kill camera; defined beside the kill camera (Enablefinalbulletnow.cpp).
    void Enablefinalbulletnow();
    void Storepos();

private:
    UIcontrol* missionController() const;
    bool hasHitArea() const;

    // What the squad soldiers see of the player, when the rig has one.
    engine::Ref<engine::SquadTarget> squadTarget_;
    void footstep();
    void die();
};
