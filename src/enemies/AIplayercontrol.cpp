#include "enemies/AIplayercontrol.h"

#include <cstring>
#include <string>

#include "mission/UIcontrol.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/Finalbullet.h"
#include "player/playercontroller.h"
#include "state/LayersAndTags.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr int kEnemyBodyLayer = layers::kEnemyBody;
constexpr int kHidepointCount = 3;
constexpr float kReachDistance = 0.5f;
constexpr float kTurnRate = 25;  // fraction of the turn per second of frame time
constexpr float kHideRunSpeed = 10;
constexpr float kEyeRange = 5;
constexpr float kAlertRadius = 50;
constexpr int kBodyHitDamage = 10;
constexpr float kAimPitch = 30;
constexpr float kIKPositionWeight = 15;  // the animator keeps weights within its own range
constexpr float kIKRotationWeight = 5;
// A walk goes 20 to 29 units from the soldier's start, a push is 200 to 299 times the mass.
constexpr int kWalkReachMin = 20, kWalkReachEnd = 30;
constexpr int kPushMin = 200, kPushEnd = 300;

// The soldier a body part belongs to. Our missions keep their soldiers under
// the mission object, so the topmost object above a collider is the mission
// tree, not the soldier: the soldier is the nearest object up the tree that
// carries one.
AIplayercontrol* soldierOf(GameObject& part) { return part.getComponentInParent<AIplayercontrol>(); }

// Where a message for the owner of `part` goes: the soldier's own object, or
// the top of the tree for anything else on the enemy layer.
GameObject& ownerOf(GameObject& part) {
    if (AIplayercontrol* soldier = soldierOf(part)) return soldier->gameObject();
    return part.transform().root().gameObject();
}

std::string withDigit(const char* name, int digit) { return std::string(name) + std::to_string(digit); }

// The animator's triggers by id: the soldier sets one every frame, and its
// name would be compared with each of the animator's in turn.
const int kIdleTriggers[] = {engine::Animator::parameterId("Idle1"), engine::Animator::parameterId("Idle2")};
const int kShootTriggers[] = {engine::Animator::parameterId("Shoot1"), engine::Animator::parameterId("Shoot2")};
const int kWalkTrigger = engine::Animator::parameterId("Walk");
const int kRunTrigger = engine::Animator::parameterId("Run");
const int kShootingIdleTrigger = engine::Animator::parameterId("ShootingIdle1");
const int kStandtositTrigger = engine::Animator::parameterId("Standtosit");
const int kSithitTrigger = engine::Animator::parameterId("Sithit");
const int kStandhitTrigger = engine::Animator::parameterId("Standhit");
const int kSitTrigger = engine::Animator::parameterId("Sit");

// A digit's trigger among `ids` (digits 1 and 2), or -1 for a digit the
// table has none for.
int triggerOfDigit(const int (&ids)[2], int digit) { return digit == 1 || digit == 2 ? ids[digit - 1] : -1; }

// Bit for bit: the bend is only ever reused for exactly the angles it was made from.
bool sameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

}  // namespace

ENGINE_CLASS_TABLE(AIplayercontrol,
                   b.field("Currentstate", &AIplayercontrol::Currentstate)
                       .field("Currentagent", &AIplayercontrol::Currentagent)
                       .field("Currentanim", &AIplayercontrol::Currentanim)
                       .field("walkspeed", &AIplayercontrol::walkspeed)
                       .field("runspeed", &AIplayercontrol::runspeed)
                       .field("Iswalkable", &AIplayercontrol::Iswalkable)
                       .field("Allragdollobjects", &AIplayercontrol::Allragdollobjects)
                       .field("Healthvalue", &AIplayercontrol::Healthvalue)
                       .field("Initialhealth", &AIplayercontrol::Initialhealth)
                       .field("initialpos", &AIplayercontrol::initialpos)
                       .field("IsDead", &AIplayercontrol::IsDead)
                       .field("Hidepointcontainer", &AIplayercontrol::Hidepointcontainer)
                       .field("Hidepoints", &AIplayercontrol::Hidepoints)
                       .field("Shootparticles", &AIplayercontrol::Shootparticles)
                       .field("CheckAIplayerstatus", &AIplayercontrol::CheckAIplayerstatus)
                       .field("Idletime", &AIplayercontrol::Idletime)
                       .field("Shoottime", &AIplayercontrol::Shoottime)
                       .field("Shootidletime", &AIplayercontrol::Shootidletime)
                       .field("Hidetime", &AIplayercontrol::Hidetime)
                       .field("Idletimervalue", &AIplayercontrol::Idletimervalue)
                       .field("Shoottimervalue", &AIplayercontrol::Shoottimervalue)
                       .field("Shootidletimervalue", &AIplayercontrol::Shootidletimervalue)
                       .field("Hidetimervalue", &AIplayercontrol::Hidetimervalue)
                       .field("Isshooting", &AIplayercontrol::Isshooting)
                       .field("IsAttacked", &AIplayercontrol::IsAttacked)
                       .field("Issit", &AIplayercontrol::Issit)
                       .field("Mainplayerobj", &AIplayercontrol::Mainplayerobj)
                       .field("rot", &AIplayercontrol::rot)
                       .field("Newdir", &AIplayercontrol::Newdir)
                       .field("shootingtype", &AIplayercontrol::shootingtype)
                       .field("Shootnow", &AIplayercontrol::Shootnow)
                       .field("righhandpos", &AIplayercontrol::righhandpos)
                       .field("Lefthandpos", &AIplayercontrol::Lefthandpos)
                       .field("Gunobj", &AIplayercontrol::Gunobj)
                       .field("offset", &AIplayercontrol::offset)
                       .field("Normalpositionobj", &AIplayercontrol::Normalpositionobj)
                       .field("Aimpositionobj", &AIplayercontrol::Aimpositionobj)
                       .op("CheckHealth", &AIplayercontrol::CheckHealth)
                       .op("CheckHeadShot", &AIplayercontrol::CheckHeadShot)
                       .op("Alertplayernow", &AIplayercontrol::Alertplayernow)
                       .op("Enableshootnow", &AIplayercontrol::Enableshootnow)
                       .op("DisableShootnow", &AIplayercontrol::DisableShootnow)
                       .op("Enablesitnow", &AIplayercontrol::Enablesitnow)
                       .op("Deadmode", &AIplayercontrol::Deadmode)
                       .op("Enableragdollstatus", &AIplayercontrol::Enableragdollstatus)
                       .op("ChangeNormalposition", &AIplayercontrol::ChangeNormalposition)
                       .op("ChangeAimposition", &AIplayercontrol::ChangeAimposition)
                       .op("Enableshootingmode", &AIplayercontrol::Enableshootingmode)
                       .op("Disableshootingmode", &AIplayercontrol::Disableshootingmode)
                       .op("CheckDestinationreach", &AIplayercontrol::CheckDestinationreach)
                       .op("Getrandompoint", &AIplayercontrol::Getrandompoint)
                       .op("CheckDeadAIplayer", &AIplayercontrol::CheckDeadAIplayer))

// ---- start ------------------------------------------------------------------------------------

void AIplayercontrol::onFirstRun() {
    // The animation drives the body until the soldier dies.
    Enableragdollstatus(true);
    Initialhealth = Healthvalue;
    initialpos = transform().position();
    if (playercontroller::Obj) Mainplayerobj = playercontroller::Obj;

    Hidepoints.assign(kHidepointCount, {});
    if (Hidepointcontainer) {
        const auto& points = Hidepointcontainer->transform().children();
        if (int(points.size()) > kHidepointCount)
            engine::Log::warning("{}: {} hiding points, only the first {} are kept", gameObject().name(), points.size(),
                                 kHidepointCount);
        for (size_t i = 0; i < points.size() && i < size_t(kHidepointCount); ++i)
            Hidepoints[i] = &points[i]->gameObject();
    }

    setTriggerWithDigit(kIdleTriggers, "Idle", engine::Random::range(1, 3));
    invokeRepeating("CheckDeadAIplayer", 1, 1);
    ChangeNormalposition();
}

playercontroller* AIplayercontrol::player() const {
    return Mainplayerobj ? Mainplayerobj.get() : playercontroller::Obj.get();
}

void AIplayercontrol::setTrigger(int id) {
    if (Currentanim) Currentanim->setTrigger(id);
}

void AIplayercontrol::setTriggerWithDigit(const int (&ids)[2], const char* name, int digit) {
    if (!Currentanim) return;
    // A digit outside the table goes by name, so the animator reports the
    // trigger it lacks under the name the soldier asked for.
    if (const int id = triggerOfDigit(ids, digit); id >= 0) Currentanim->setTrigger(id);
    else Currentanim->setTrigger(withDigit(name, digit));
}

void AIplayercontrol::setAgentSpeed(float speed) {
    if (Currentagent) Currentagent->speed = speed;
}

// ---- every frame ------------------------------------------------------------------------------

void AIplayercontrol::onFrame() {
    if (IsDead) return;
    const float dt = static_cast<float>(world().deltaTime());
    switch (Currentstate) {
        case AIplayerstate::Idle: idleState(dt); break;
        case AIplayerstate::Walk: walkState(); break;
        case AIplayerstate::Run: runState(); break;
        case AIplayerstate::Shoot: shootState(dt); break;
        case AIplayerstate::ShootingIdle: shootingIdleState(dt); break;
        case AIplayerstate::Hide: hideState(dt); break;
        case AIplayerstate::Dead: break;
    }
    // A tester's shortcut: open fire at once.
    if (engine::Input::getKeyDown(engine::KeyCode::Space)) {
        Currentstate = AIplayerstate::Shoot;
        if (Shootparticles) Shootparticles->setActive(true);
    }
}

void AIplayercontrol::idleState(float dt) {
    Idletimervalue += dt;
    setTrigger(kIdleTriggers[0]);
    if (Idletimervalue >= Idletime) {
        Idletimervalue = 0;
        Getrandompoint();
    }
}

void AIplayercontrol::walkState() {
    // A sentry keeps the destination it was given and goes nowhere.
    if (!Iswalkable) return;
    setAgentSpeed(walkspeed);
    setTrigger(kWalkTrigger);
    if (CheckDestinationreach()) {
        setAgentSpeed(0);
        setTriggerWithDigit(kIdleTriggers, "Idle", engine::Random::range(1, 3));
        Currentstate = AIplayerstate::Idle;
    }
}

void AIplayercontrol::runState() {
    if (!Iswalkable) return;
    if (Currentagent) Currentagent->Resume();
    setAgentSpeed(runspeed);
    setTrigger(kRunTrigger);
    if (CheckDestinationreach()) Currentstate = AIplayerstate::Idle;
}

void AIplayercontrol::shootState(float dt) {
    Shoottimervalue += dt;
    setTriggerWithDigit(kShootTriggers, "Shoot", shootingtype);
    Shootnow = true;
    turnTowardPlayer(dt);
    Enableshootingmode();
    if (Shoottimervalue >= Shoottime) {
        Shootnow = false;
        engine::Log::write(engine::LogLevel::Log, "Shooting stopped...");
        Shoottimervalue = 0;
        Currentstate = AIplayerstate::Hide;
        Disableshootingmode();
        ChangeNormalposition();
    }
}

void AIplayercontrol::turnTowardPlayer(float dt) {
    playercontroller* body = player();
    if (!body) return;
    engine::Transform& t = transform();
    Newdir = body->transform().position() - t.position();
    const Quaternion target = engine::math::lookRotation(Newdir);
    rot = engine::math::eulerAngles(target);
    t.setRotation(engine::math::nlerp(t.rotation(), target, engine::math::clamp01(dt * kTurnRate)));
}

void AIplayercontrol::shootingIdleState(float dt) {
    Shootidletimervalue += dt;
    if (shootingtype == 1) setTrigger(kShootingIdleTrigger);
    if (Shootidletimervalue >= Shootidletime) {
        Shootidletimervalue = 0;
        Enableshootingmode();
        Currentstate = AIplayerstate::Shoot;
    }
}

void AIplayercontrol::hideState(float dt) {
    Shootnow = false;
    if (Currentagent && !Hidepoints.empty() && Hidepoints[0])
        Currentagent->SetDestination(Hidepoints[0]->transform().position());
    if (Currentagent && Currentagent->remainingDistance() > kReachDistance) {
        setTrigger(kRunTrigger);
        setAgentSpeed(kHideRunSpeed);
    }
    if (CheckDestinationreach()) {
        engine::Log::write(engine::LogLevel::Log, "Hide now...");
        setAgentSpeed(0);
        if (!Issit) setTrigger(kStandtositTrigger);
        Hidetimervalue += dt;
        if (Hidetimervalue >= Hidetime) {
            Hidetimervalue = 0;
            Currentstate = AIplayerstate::Shoot;
            ChangeAimposition();
        }
    }
}

// ---- looking for a dead comrade -------------------------------------------------------------

void AIplayercontrol::CheckDeadAIplayer() {
    if (IsAttacked || !CheckAIplayerstatus) return;
    const engine::Transform& eye = CheckAIplayerstatus->transform();
    if (!engine::Physics::raycast(eye.position(), eye.forward(), kEyeRange, engine::Physics::kAllLayers, hit)) return;
    GameObject* seen = hit.gameObject.get();
    if (!seen || seen->layer() != kEnemyBodyLayer) return;
    AIplayercontrol* comrade = soldierOf(*seen);
    if (!comrade || comrade == this || !comrade->IsDead) return;
    Alertplayernow();
    cancelInvoke("CheckDeadAIplayer");
}

void AIplayercontrol::Alertplayernow() {
    if (IsAttacked || IsDead) return;
    IsAttacked = true;
    shootingtype = 1;
    Currentstate = AIplayerstate::Shoot;
    setAgentSpeed(0);

    // The alert goes on to one comrade. The soldier's own body and the dead
    // are skipped: both lie right beside it and would swallow the alert.
    for (engine::Collider* c : engine::Physics::overlapSphere(transform().position(), kAlertRadius)) {
        GameObject& part = c->gameObject();
        if (part.layer() != kEnemyBodyLayer) continue;
        AIplayercontrol* other = soldierOf(part);
        if (other == this || (other && other->IsDead)) continue;
        ownerOf(part).sendMessage("Alertplayernow");
        break;
    }
}

// ---- hits and death ---------------------------------------------------------------------------

void AIplayercontrol::CheckHealth() {
    if (IsDead) return;
    Healthvalue -= kBodyHitDamage;
    if (Healthvalue <= 0) die();

    if (shootingtype == 2 || Currentstate == AIplayerstate::Hide) setTrigger(kSithitTrigger);
    else if (shootingtype == 1) setTrigger(kStandhitTrigger);

    if (!IsAttacked) {
        IsAttacked = true;
        shootingtype = 2;
        // A hit that killed leaves the body dead, not crouching to fire.
        if (IsDead) return;
        setTrigger(kSitTrigger);
        Currentstate = AIplayerstate::Shoot;
        setAgentSpeed(0);
        ChangeAimposition();
    }
}

void AIplayercontrol::CheckHeadShot() {
    if (IsDead) return;
    // Health never exceeds its start value, so this always kills.
    Healthvalue -= Initialhealth;
    if (Healthvalue <= 0) die();

    if (!IsAttacked) {
        IsAttacked = true;
        shootingtype = 1;
        // The state stays Dead: nothing runs it any more, but it is what the body is.
        if (IsDead) return;
        Currentstate = AIplayerstate::Shoot;
        setAgentSpeed(0);
    }
}

void AIplayercontrol::die() {
    IsDead = true;
    Currentstate = AIplayerstate::Dead;
    if (Currentanim) Currentanim->setEnabled(false);
    if (Currentagent) Currentagent->setEnabled(false);
    Disableshootingmode();

    ++UIcontrol::Noofenemieskilled;
    // The HUD's "killed / target" counter would otherwise stand at its first
    // reading for the whole mission.
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->Settarget();
    if (UIcontrol::Leveltarget == UIcontrol::Noofenemieskilled) {
        // The last kill: the kill camera flies to this body, which stays as it stood.
        playercontroller* body = player();
        if (!body) {
            engine::Log::warning("{}: the mission's last kill, but no player body to start the kill camera",
                                 gameObject().name());
            return;
        }
        // Recorded first: the kill camera measures its flight as it wakes.
        Finalbullet::Finalcharacterpos = transform().position();
        body->Enablefinalbulletnow();
        return;
    }
    releaseRagdoll();
}

void AIplayercontrol::releaseRagdoll() {
    Enableragdollstatus(false);
    playercontroller* body = player();
    if (!body) {
        engine::Log::warning("{}: no player body; the rag-doll falls where it stands", gameObject().name());
        return;
    }
    // Away from the player, as if the shot had thrown it.
    const Vector3 away = body->transform().forward();
    for (const auto& bone : Allragdollobjects) {
        if (!bone) continue;
        const float strength = float(engine::Random::range(kPushMin, kPushEnd));
        bone->addForce(away * bone->mass * strength, engine::ForceMode::Force);
    }
}

// ---- inverse kinematics -------------------------------------------------------------------------

void AIplayercontrol::onIKPass(int) {
    if (IsDead || !Currentanim) return;
    engine::Animator& anim = *Currentanim;
    using Goal = engine::AvatarIKGoal;
    anim.setIKPositionWeight(Goal::LeftHand, kIKPositionWeight);
    anim.setIKPositionWeight(Goal::RightHand, kIKPositionWeight);
    if (Lefthandpos) anim.setIKPosition(Goal::LeftHand, Lefthandpos->transform().position());
    if (righhandpos) anim.setIKPosition(Goal::RightHand, righhandpos->transform().position());
    anim.setIKRotationWeight(Goal::LeftHand, kIKRotationWeight);
    anim.setIKRotationWeight(Goal::RightHand, kIKRotationWeight);
    if (Lefthandpos) anim.setIKRotation(Goal::LeftHand, Lefthandpos->transform().rotation());
    if (righhandpos) anim.setIKRotation(Goal::RightHand, righhandpos->transform().rotation());

    if (Shootnow) {
        if (playercontroller* body = player()) {
            const Vector3 aimAt = body->Lookobj ? body->Lookobj->transform().position() : body->transform().position();
            if (Gunobj) Gunobj->transform().lookAt(aimAt);
            offset.z = body->transform().position().y - transform().position().y;
        }
        engine::Log::write(engine::LogLevel::Log, "Exists in this...");
    }

    // The angles change only when the soldier takes aim or puts the gun
    // down, and the rotation made from them is the same every frame between.
    if (!bendValid_ || !sameBits(offset, bendOffset_)) {
        bend_ = engine::math::euler(offset);
        bendOffset_ = offset;
        bendValid_ = true;
    }
    anim.setBoneLocalRotation(engine::HumanBone::Chest, bend_);
    anim.setBoneLocalRotation(engine::HumanBone::Head, bend_);
}

// ---- small operations ------------------------------------------------------------------------------

void AIplayercontrol::Enableshootnow() { Shootnow = true; }
void AIplayercontrol::DisableShootnow() { Shootnow = false; }
void AIplayercontrol::Enablesitnow() { Issit = true; }
void AIplayercontrol::Deadmode() {}

void AIplayercontrol::Enableragdollstatus(bool kinematic) {
    for (const auto& bone : Allragdollobjects)
        if (bone) bone->isKinematic = kinematic;
}

void AIplayercontrol::ChangeNormalposition() {
    if (Gunobj && Normalpositionobj) {
        const engine::Transform& rest = Normalpositionobj->transform();
        Gunobj->transform().setPositionAndRotation(rest.position(), rest.rotation());
    }
    offset = Vector3{0};
}

void AIplayercontrol::ChangeAimposition() {
    if (Gunobj && Aimpositionobj) {
        const engine::Transform& aim = Aimpositionobj->transform();
        Gunobj->transform().setPositionAndRotation(aim.position(), aim.rotation());
    }
    offset.x = kAimPitch;
    offset.y = 0;
}

void AIplayercontrol::Enableshootingmode() {
    Isshooting = true;
    if (Shootparticles) Shootparticles->setActive(true);
}

void AIplayercontrol::Disableshootingmode() {
    Isshooting = false;
    if (Shootparticles) Shootparticles->setActive(false);
}

bool AIplayercontrol::CheckDestinationreach() const {
    // Without an agent there is nowhere to go: it is always there.
    return !Currentagent || Currentagent->remainingDistance() <= kReachDistance;
}

void AIplayercontrol::Getrandompoint() {
    Currentstate = AIplayerstate::Walk;
    const Vector3 away = engine::Random::insideUnitSphere() * float(engine::Random::range(kWalkReachMin, kWalkReachEnd));
    if (Currentagent) Currentagent->SetDestination(initialpos + away);
}

// ---- the alert volume ---------------------------------------------------------------------------------

ENGINE_CLASS_TABLE(CheckAIplayeralert, (void)b)

void CheckAIplayeralert::onTriggerEnter(engine::Collider& other) {
    GameObject& part = other.gameObject();
    if (part.layer() != kEnemyBodyLayer) return;
    ownerOf(part).sendMessage("Alertplayernow");
}
