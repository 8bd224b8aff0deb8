#include "content/SoldierKit.h"

#include <fmt/format.h>

#include "mission/SetMissiontarget.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "state/LayersAndTags.h"

// The soldier's crouch clip as far as the game sees it: once the crouch has
// been asked for, it tells the soldier it is down when the clip would end.
// The clip plays once; the soldier never stands up again.
class Soldiercrouchclip : public engine::Component {
    ENGINE_COMPONENT(Soldiercrouchclip, engine::Component)
public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<AIplayercontrol> soldier;
    float length = 1;  // seconds of the crouch
    bool started = false;

    void onLateFrame() override {
        if (started || !anim || !anim->isActiveAndEnabled() || !anim->isTriggerSet("Standtosit")) return;
        started = true;
        invoke("Crouchdone", length);
    }
    void Crouchdone() {
        if (soldier && !soldier->IsDead) soldier->Enablesitnow();
    }
};

ENGINE_CLASS_TABLE(Soldiercrouchclip, b.field("anim", &Soldiercrouchclip::anim)
                                          .field("soldier", &Soldiercrouchclip::soldier)
                                          .field("length", &Soldiercrouchclip::length)
                                          .field("started", &Soldiercrouchclip::started)
                                          .op("Crouchdone", &Soldiercrouchclip::Crouchdone))

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kMaxHidepoints = 3;

const char* const kSoldierTriggers[] = {"Idle1", "Idle2",    "Walk",   "Run",      "Shoot1", "Shoot2",
                                        "ShootingIdle1", "Standtosit", "Sithit", "Standhit", "Sit"};

// Parameters only: the clips are not ours, and a name outside this list
// is a typo the animator reports rather than a parameter it quietly makes.
void registerSoldierAnimator() {
    static bool registered = false;
    if (registered) return;
    engine::AnimatorController c(kSoldierAnimator);
    for (const char* t : kSoldierTriggers) c.addTrigger(t);
    engine::AnimatorControllers::add(std::move(c));
    registered = true;
}

GameObject& part(GameObject& parent, const std::string& name, Vector3 at) {
    GameObject& o = parent.world().createObject(name, &parent);
    o.setLayer(layers::kEnemyBody);
    o.transform().setLocalPosition(at);
    return o;
}

// A rag-doll bone: kinematic until the soldier dies.
engine::Rigidbody& bone(GameObject& o, float mass) {
    auto* rb = o.addComponent<engine::Rigidbody>();
    rb->mass = mass;
    rb->isKinematic = true;
    return *rb;
}

// One target per mission, made by the first soldier placed in it.
SetMissiontarget& missionTarget(GameObject& mission) {
    auto* target = mission.getComponent<SetMissiontarget>();
    return target ? *target : *mission.addComponent<SetMissiontarget>();
}

}  // namespace

AIplayercontrol& buildScriptedSoldier(GameObject& mission, const std::string& name, const SoldierPlacement& placement) {
    registerSoldierAnimator();
    engine::World& w = mission.world();

    GameObject& root = w.createObject(name, &mission);
    root.setLayer(layers::kEnemyBody);
    root.transform().setPositionAndRotation(placement.position, engine::math::euler(0, placement.yaw, 0));

    // ---- body: legs and hips, chest, head -------------------------------------------------
    GameObject& hips = part(root, "Hips", {0, 0.5f, 0});
    hips.setTag(tags::kHitbox);
    auto* legs = hips.addComponent<engine::CapsuleCollider>();
    legs->radius = 0.22f;
    legs->height = 1.0f;
    GameObject& spine = part(root, "Spine", {0, 1.25f, 0});
    spine.setTag(tags::kHitbox);
    spine.addComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.3f};
    GameObject& head = part(root, "Head", {0, 1.66f, 0});
    head.setTag(tags::kHead);
    head.addComponent<engine::SphereCollider>()->radius = 0.14f;

    // ---- the eye, just clear of the head so its ray starts outside it -----------------------
    GameObject& eye = part(root, "Eye", {0, 1.66f, 0.2f});

    // ---- gun, hands and the gun's two poses ------------------------------------------------------
    GameObject& rest = part(root, "Normalpositionobj", {0.2f, 0.95f, 0.25f});
    rest.transform().setLocalRotation(engine::math::euler(45, 0, 0));
    GameObject& aim = part(root, "Aimpositionobj", {0.12f, 1.45f, 0.35f});
    GameObject& gun = part(root, "Gunobj", rest.transform().localPosition());
    GameObject& rightHand = part(gun, "righhandpos", {0, -0.05f, -0.12f});
    GameObject& leftHand = part(gun, "Lefthandpos", {0, -0.03f, 0.22f});
    GameObject& muzzle = part(gun, "Shootparticles", {0, 0.02f, 0.5f});
    muzzle.setActive(false);

    // ---- hiding points: under the mission, so they stay where they were put -------------------
    GameObject& cover = w.createObject(name + "_Hidepoints", &mission);
    std::vector<Vector3> points = placement.hidePoints;
    if (int(points.size()) > kMaxHidepoints) {
        engine::Log::warning("soldier \"{}\": {} hiding points given, the first {} kept", name, points.size(),
                             kMaxHidepoints);
        points.resize(kMaxHidepoints);
    }
    if (points.empty()) points.push_back(placement.position);
    for (size_t i = 0; i < points.size(); ++i) {
        GameObject& p = w.createObject(fmt::format("Hidepoint{}", i + 1), &cover);
        p.transform().setPosition(points[i]);
    }

    // ---- what drives it ---------------------------------------------------------------------------------
    auto* agent = root.addComponent<engine::NavMeshAgent>();
    agent->radius = 0.4f;
    agent->height = 1.8f;
    // Standing until its state says otherwise; a sentry never gets a speed at all.
    agent->speed = 0;

    auto* anim = root.addComponent<engine::Animator>();
    anim->controller = kSoldierAnimator;
    // Added to a running scene, the animator woke before it knew its
    // controller and would run on parameters alone.
    if (anim->isActiveAndEnabled()) anim->rebind();
    anim->bindBone(engine::HumanBone::Chest, &spine);
    anim->bindBone(engine::HumanBone::Head, &head);

    auto* soldier = root.addComponent<AIplayercontrol>();
    soldier->Currentstate = placement.start;
    soldier->Currentagent = agent;
    soldier->Currentanim = anim;
    soldier->Iswalkable = placement.walkable;
    soldier->Healthvalue = placement.health;
    soldier->Allragdollobjects = {&bone(hips, 20), &bone(spine, 15), &bone(head, 5)};
    soldier->Hidepointcontainer = &cover;
    soldier->Shootparticles = &muzzle;
    soldier->CheckAIplayerstatus = &eye;
    soldier->righhandpos = &rightHand;
    soldier->Lefthandpos = &leftHand;
    soldier->Gunobj = &gun;
    soldier->Normalpositionobj = &rest;
    soldier->Aimpositionobj = &aim;

    auto* crouch = root.addComponent<Soldiercrouchclip>();
    crouch->anim = anim;
    crouch->soldier = soldier;

    SetMissiontarget& target = missionTarget(mission);
    target.Enemies.emplace_back(&root);
    ++target.Noofenemies;
    return *soldier;
}

GameObject& buildAlertVolume(GameObject& mission, const std::string& name, Vector3 centre, Vector3 size) {
    GameObject& volume = mission.world().createObject(name, &mission);
    volume.transform().setPosition(centre);
    auto* box = volume.addComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    volume.addComponent<CheckAIplayeralert>();
    return volume;
}

void setMissionTarget(GameObject& mission, int count) { missionTarget(mission).Noofenemies = count; }

}  // namespace content
