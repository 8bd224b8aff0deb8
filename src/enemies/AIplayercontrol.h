#pragma once
// The scripted enemy soldier of the sniper missions that run without the
// squad package. It idles and walks about until something makes it alert (a
// hit, a dead comrade in front of it, an alert from a comrade or an alert
// volume); from then on it fires at the player, runs to its hiding point,
// crouches there and fires again, for ever. It takes the shot resolver's hits
// as messages, dies into a rag-doll, counts the kill on the mission
// controller and starts the kill camera when its death completes the target.
//
// Its fire is for show only: the muzzle effect and the aim, no damage.
//
// CheckAIplayeralert, the alert volume, lives here too: it is a trigger that
// only ever talks to soldiers.

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

class playercontroller;

enum class AIplayerstate : int { Idle = 0, Walk = 1, Run = 2, Shoot = 3, Dead = 4, ShootingIdle = 5, Hide = 6 };

class AIplayercontrol : public engine::Component {
    ENGINE_COMPONENT(AIplayercontrol, engine::Component)
public:
    // The state run every frame; the scene may start a soldier in another one.
    AIplayerstate Currentstate = AIplayerstate::Idle;
    engine::Ref<engine::NavMeshAgent> Currentagent;
    engine::Ref<engine::Animator> Currentanim;
    float walkspeed = 2;
    float runspeed = 4;
    // Walk and Run do nothing on a soldier that is not walkable: a sentry.
    bool Iswalkable = false;
    // The rag-doll's bones: kinematic while the animation drives the body.
    std::vector<engine::Ref<engine::Rigidbody>> Allragdollobjects;
    int Healthvalue = 100;
    int Initialhealth = 0;
    // Where the soldier stood when it first ran: the centre of its walks.
    engine::Vector3 initialpos{0};
    bool IsDead = false;
    // Its children are the hiding points; only the first is ever used.
    engine::Ref<engine::GameObject> Hidepointcontainer;
    std::vector<engine::Ref<engine::GameObject>> Hidepoints;
    // The muzzle effect, on while the soldier fires.
    engine::Ref<engine::GameObject> Shootparticles;
    // The eye: where the dead-comrade ray starts and which way it looks.
    engine::Ref<engine::GameObject> CheckAIplayerstatus;
    float Idletime = 3;
    float Shoottime = 8;
    float Shootidletime = 2;
    float Hidetime = 3;
    float Idletimervalue = 0;
    float Shoottimervalue = 0;
    float Shootidletimervalue = 0;
    float Hidetimervalue = 0;
    bool Isshooting = false;
    // Alert; never cleared.
    bool IsAttacked = false;
    // The crouch has finished (its animation says so through Enablesitnow).
    bool Issit = false;
    engine::Ref<playercontroller> Mainplayerobj;
    engine::RaycastHit hit;
    engine::Vector3 rot{0};
    engine::Vector3 Newdir{0};
    // 1 fires standing, 2 crouched: the digit completes the trigger "Shoot".
    int shootingtype = 1;
    // The gun follows the player during the IK pass.
    bool Shootnow = false;
    engine::Ref<engine::GameObject> righhandpos;
    engine::Ref<engine::GameObject> Lefthandpos;
    engine::Ref<engine::GameObject> Gunobj;
    // Degrees put on the chest and head bones in the IK pass.
    engine::Vector3 offset{0};
    engine::Ref<engine::GameObject> Normalpositionobj;
    engine::Ref<engine::GameObject> Aimpositionobj;

    void onFirstRun() override;
    void onFrame() override;
    void onIKPass(int layer) override;

    // ---- messages ------------------------------------------------------------------------
    void CheckHealth();
    void CheckHeadShot();
    void Alertplayernow();

    // ---- animation events ---------------------------------------------------------------
    void Enableshootnow();
    void DisableShootnow();
    void Enablesitnow();
    void Deadmode();

    // ---- internal operations ---------------------------------------------------------------
    void Enableragdollstatus(bool kinematic);
    void ChangeNormalposition();
    void ChangeAimposition();
    void Enableshootingmode();
    void Disableshootingmode();
    bool CheckDestinationreach() const;
    void Getrandompoint();
    // The repeating look for a dead comrade in front of the eye.
    void CheckDeadAIplayer();

private:
    void idleState(float dt);
    void walkState();
    void runState();
    void shootState(float dt);
    void shootingIdleState(float dt);
    void hideState(float dt);
    void turnTowardPlayer(float dt);
    void die();
    void releaseRagdoll();
    void setTrigger(int id);
    // The trigger `name` + `digit`, by id when `ids` has one for the digit.
    void setTriggerWithDigit(const int (&ids)[2], const char* name, int digit);
    void setAgentSpeed(float speed);
    playercontroller* player() const;

    // The chest and head rotation of the IK pass, kept with the angles it was made from.
    engine::Quaternion bend_{1, 0, 0, 0};
    engine::Vector3 bendOffset_{0};
    bool bendValid_ = false;
};

class CheckAIplayeralert : public engine::Component {
    ENGINE_COMPONENT(CheckAIplayeralert, engine::Component)
public:
    void onTriggerEnter(engine::Collider& other) override;
};
