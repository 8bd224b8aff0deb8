#pragma once
// The camera that follows the last bullet to its target. The rig sits under
// the player body's `Finalset`; activating it starts the sequence: the
// player's cameras go blank, the bullet flies from slow to fast toward the
// victim with the kill camera widening behind it, and on arrival the camera
// watches the body fall until the mission controller shows the level
// complete.

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
class Collider;
class Rigidbody;
}  // namespace engine

class Finalbullet : public engine::Component {
    ENGINE_COMPONENT(Finalbullet, engine::Component)
public:
    // World position of the victim.
    static engine::Vector3 Finalcharacterpos;
    // Local position of the shot origin at the last squad hit.
    static engine::Vector3 Finalcampos;
    // Local Euler angles of the shot origin at the last squad hit.
    static engine::Vector3 Finalcamrot;
    // The object the bullet steers toward.
    static engine::Ref<engine::GameObject> Hitobj;
    // The final-bullet sequence is running.
    static bool IsFinalBullet;

    engine::Ref<engine::Rigidbody> Bulletobj;  // the flying bullet
    engine::Ref<engine::Camera> Maincamera;
    engine::Ref<engine::Camera> Weaponcamera;
    engine::Ref<engine::Camera> Followcamera;  // the kill camera
    engine::Ref<engine::GameObject> Bullettransform;  // the spinning bullet model
    std::vector<engine::Ref<engine::Animator>> Allanimators;  // the first one's object hides
    bool Lookcharacternow = false;  // arrived
    bool Movenow = false;           // flying
    float speed = 0.5f;
    float distance = 0;  // player to victim
    std::vector<engine::AudioClip> Clips;  // 0 flight, 1 impact
    engine::Ref<engine::AudioSource> Source;
    std::vector<engine::Ref<engine::GameObject>> Allweapons;  // one gun model per gun index
    engine::Vector3 currentdir{0};
    engine::RaycastHit hit;
    engine::Ref<engine::GameObject> Characterobj;  // watched after arrival

    void onEnable() override;
    void onDisable() override;
    void onPhysicsStep() override;
    void onLateFrame() override;
    void onTriggerEnter(engine::Collider& other) override;

    void Enablemovenow();

private:
    void arrive(engine::GameObject& struck, const engine::Vector3& effectPoint);
};
