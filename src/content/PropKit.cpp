/*
 * Builds ready-wired props under a mission object: walking civilians, mines, finish boxes, sliding
 * target boards and a bonus range. Each builder creates its objects through object(), adds
 * colliders and behaviour components, and links them by pointer, so the behaviour itself runs in
 * those components and not here. Balloons and the civilians' animator are found by name instead,
 * so registerPropTemplates has to run before anything uses those names. buildCivilian and
 * buildBonusRange call it themselves.
 */
#include "content/PropKit.h"

#include <fmt/format.h>

#include "enemies/BoxMover.h"
#include "enemies/CheckCivilian.h"
#include "enemies/Checkblasttrigger.h"
#include "enemies/Checkexplosion.h"
#include "enemies/CivilianController.h"
#include "enemies/CreateBaloon.h"
#include "enemies/DestroyAfter.h"
#include "enemies/FinishTrigger.h"
#include "enemies/MoveObject.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/BulletHit.h"
#include "state/LayersAndTags.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

// The name is the link: registration and the spawner's Baloon field both use this constant, so the
// two can't drift apart.
constexpr const char* kBalloonTemplate = "Baloon";
constexpr const char* kBurstTemplate = "BaloonBurst";
constexpr const char* kCivilianController = "CivilianWalk";
// A burst shows briefly, then the copy removes itself.
constexpr float kBurstLifetime = 1;

// The position is set after parenting and in world space, so the result is the same wherever the
// parent stands. Parts that should be placed relative to their parent use setLocalPosition
// instead, as bone() does.
GameObject& object(GameObject& parent, const std::string& name, Vector3 worldPosition) {
    GameObject& o = parent.world().createObject(name, &parent);
    o.transform().setPosition(worldPosition);
    return o;
}

// Moved by tweens and hit by rays: a kinematic body keeps its collider where it is drawn.
engine::Rigidbody& kinematicBody(GameObject& o) {
    auto* rb = o.addComponent<engine::Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    return *rb;
}

// Emission runs 0.5 s and a particle lives 0.5 s, so the last one fades at about 1 s, which is
// kBurstLifetime. Lengthen either and the object goes while particles are still showing.
void buildBurst(GameObject& root) {
    auto* particles = root.addComponent<engine::ParticleSystem>();
    particles->loop = false;
    particles->duration = 0.5;
    particles->startLifetime = 0.5f;
    root.addComponent<FTIE01_DeadTime>()->deadtime = kBurstLifetime;
}

void buildBalloon(GameObject& root) {
    root.setTag(tags::kBalloon);
    root.addComponent<engine::SphereCollider>()->radius = 0.5f;
    kinematicBody(root);
    root.addComponent<engine::MeshRenderer>()->mesh = "Balloon";
    // Each balloon carries its own burst, so the colour it gives the burst is
    // its own and never another balloon's.
    GameObject& burst = root.world().createObject("BaloonEffect", &root);
    buildBurst(burst);
    // Switched off so that the burst, with its removal timer, doesn't start along with the
    // balloon; MoveObject holds the pointer to it.
    burst.setActive(false);
    root.addComponent<MoveObject>()->BaloonEffect = &burst;
}

// One rag-doll bone: its own kinematic body, tagged for the shot resolution.
void bone(GameObject& civilian, const std::string& name, Vector3 localPosition, Vector3 boxSize, float sphereRadius,
          float mass) {
    // The position is local to the civilian, so the part travels with the root as the agent walks
    // it.
    GameObject& b = civilian.world().createObject(name, &civilian);
    b.transform().setLocalPosition(localPosition);
    b.setTag(tags::kHitbox);
    // A positive radius picks a sphere and boxSize is ignored; otherwise the box is used. The head
    // passes 0.15 with a zero box, the other parts pass radius 0 with a real box.
    if (sphereRadius > 0) b.addComponent<engine::SphereCollider>()->radius = sphereRadius;
    else b.addComponent<engine::BoxCollider>()->size = boxSize;
    auto* rb = b.addComponent<engine::Rigidbody>();
    rb->isKinematic = true;
    // Mass has no effect while the body is kinematic; it counts once the rag-doll is let go.
    // Gravity is left as it is here, unlike in kinematicBody, which turns it off.
    rb->mass = mass;
    b.addComponent<CheckCivilian>();
}

// Makes a board that can be shot but doesn't yet move. The caller adds a BoxMover and then stores
// it in the board's BulletHit, which ties a hit to the movement.
GameObject& board(GameObject& parent, const std::string& name, Vector3 at, int score) {
    GameObject& o = object(parent, name, at);
    o.setTag(tags::kBonusPoint);
    o.addComponent<engine::BoxCollider>()->size = {1.5f, 1.5f, 0.2f};
    kinematicBody(o);
    o.addComponent<engine::MeshRenderer>()->mesh = "BonusBoard";
    o.addComponent<BulletHit>()->Score = score;
    return o;
}

}  // namespace

void registerPropTemplates() {
    engine::Templates::registerTemplate(kBurstTemplate, buildBurst);
    engine::Templates::registerTemplate(kBalloonTemplate, buildBalloon);
    engine::AnimatorController walk(kCivilianController);
    // The one transition goes from Idle to Walk; none leads back, so a civilian that has started
    // walking stays in that state.
    walk.addTrigger("Walk");
    walk.addState("Idle").addState("Walk", 1.0, true);
    walk.onTrigger("Idle", "Walk", "Walk");
    engine::AnimatorControllers::add(std::move(walk));
}

CivilianController& buildCivilian(GameObject& mission, const std::string& name, Vector3 start,
                                  const std::vector<Vector3>& waypoints, float walkSpeed) {
    // Comes first because the animator below looks its controller up by name as it is created.
    registerPropTemplates();
    GameObject& root = object(mission, name, start);
    root.setTag(tags::kCivilian);
    auto* agent = root.addComponent<engine::NavMeshAgent>();
    agent->speed = walkSpeed;
    agent->radius = 0.3f;
    auto animated = std::make_unique<engine::Animator>();
    animated->controller = kCivilianController;  // named before it is created, which binds it
    auto* animator = static_cast<engine::Animator*>(root.addComponent(std::move(animated)));

    // Foot to crown without a gap, so a shot at any height finds a part.
    bone(root, "Legs", {0, 0.45f, 0}, {0.35f, 0.9f, 0.25f}, 0, 20);
    // Each part starts where the one below ends: legs 0 to 0.9, hips 0.9 to 1.1, spine 1.1 to
    // 1.55, head 1.55 to 1.85. Changing one size or centre means shifting its neighbours too.
    bone(root, "Hips", {0, 1.0f, 0}, {0.4f, 0.2f, 0.25f}, 0, 10);
    bone(root, "Spine", {0, 1.325f, 0}, {0.45f, 0.45f, 0.25f}, 0, 25);
    bone(root, "Head", {0, 1.7f, 0}, Vector3(0), 0.15f, 5);

    auto* civilian = root.addComponent<CivilianController>();
    civilian->animator = animator;
    civilian->navi = agent;
    // The nodes hang under the mission, not the civilian, or they would move along with the
    // walker. Their order is the order given, and an empty list leaves the civilian without
    // destinations.
    for (size_t i = 0; i < waypoints.size(); ++i)
        civilian->destinationNodes.emplace_back(&object(mission, fmt::format("{}_Waypoint{}", name, i + 1), waypoints[i]));
    return *civilian;
}

GameObject& buildExplosive(GameObject& mission, const std::string& name, Vector3 at, Vector3 triggerSize) {
    GameObject& mine = object(mission, name, at);
    auto* box = mine.addComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = triggerSize;
    // Lifts the box by half its height so that it stands on the ground: a height of 2 puts the
    // centre at 1 and the box spans 0 to 2 above `at`.
    box->center = {0, triggerSize.y / 2, 0};

    // Off before it gets its parts: waking is what sets a blast off.
    GameObject& blast = object(mine, name + "Blast", at);
    blast.setActive(false);
    auto* fire = blast.addComponent<engine::ParticleSystem>();
    fire->loop = false;
    fire->duration = 1.5;
    blast.addComponent<Checkexplosion>();
    mine.addComponent<Checkblasttrigger>()->Blastobj = &blast;
    return mine;
}

// `centre` is the middle of the box, not its foot as with a mine: a box 2 high standing on ground
// level needs a centre at y = 1.
GameObject& buildFinishTrigger(GameObject& mission, const std::string& name, Vector3 centre, Vector3 size) {
    GameObject& finish = object(mission, name, centre);
    finish.addComponent<engine::BoxCollider>()->size = size;
    finish.addComponent<FinishTrigger>();
    return finish;
}

GameObject& buildMovingTarget(GameObject& mission, const std::string& name, Vector3 at, moveAxis axis, float from,
                              float to, float secondsPerLeg, engine::EaseType ease) {
    GameObject& target = object(mission, name, at);
    target.addComponent<engine::BoxCollider>()->size = {2, 2, 0.2f};
    // The board is moved by changing its position, so the body must not fall or be pushed off its
    // line.
    kinematicBody(target);
    target.addComponent<engine::MeshRenderer>()->mesh = "TargetBoard";
    auto* mover = target.addComponent<MoveTarget>();
    mover->axis = axis;
    mover->inititialPos = from;
    mover->finalPos = to;
    mover->timeToMove = secondsPerLeg;
    mover->easeEffect = ease;
    return target;
}

void buildBonusRange(GameObject& mission, Vector3 centre) {
    // The spawner below refers to the balloon only by template name, so the template must be
    // registered by then.
    registerPropTemplates();
    GameObject& range = object(mission, "BonusRange", centre);

    // A board riding a loop of four trigger boxes: each box it enters sends it on.
    GameObject& rider = board(range, "BonusBoard1", centre + Vector3{0, 2, 0}, 50);
    auto* loop = rider.addComponent<BoxMover>();
    loop->target = &rider;
    loop->time = 3;
    // Clockwise from the lower left as seen looking along +Z. The rider starts at {0, 2, 0}, on
    // the bottom edge between the last corner and the first.
    const Vector3 corners[] = {{-6, 2, 0}, {-6, 5, 0}, {6, 5, 0}, {6, 2, 0}};
    for (int i = 0; i < 4; ++i) {
        GameObject& b = object(range, fmt::format("BonusBox{}", i + 1), centre + corners[i]);
        auto* trigger = b.addComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = {0.5f, 0.5f, 0.5f};
        // The order in this list is the route; reordering the corners changes the path.
        loop->box.emplace_back(&b);
    }
    rider.getComponent<BulletHit>()->_boxmover = loop;

    // A board that hops to its next place each time it is hit.
    GameObject& hopper = board(range, "BonusBoard2", centre + Vector3{0, 3, 8}, 100);
    auto* hops = hopper.addComponent<BoxMover>();
    hops->IsMoveparent = true;
    // The last place is where the hopper starts, so a full round brings it back to its first
    // position.
    const Vector3 places[] = {{-8, 2, 8}, {0, 6, 8}, {8, 2, 8}, {0, 3, 8}};
    for (int i = 0; i < 4; ++i) hops->box.emplace_back(&object(range, fmt::format("BonusHop{}", i + 1), centre + places[i]));
    hopper.getComponent<BulletHit>()->_boxmover = hops;

    // Balloons go up from the spawn points to the height of "FinalPosi".
    object(range, "FinalPosi", centre + Vector3{0, 14, 4});
    GameObject& spawner = object(range, "BaloonSpawner", centre);
    auto* balloons = spawner.addComponent<CreateBaloon>();
    balloons->Baloon = kBalloonTemplate;
    // With the range at ground level, balloons start at height 1 and rise 13 units to "FinalPosi"
    // at 14. Their z of 4 keeps them between the rider's plane at 0 and the hopper's at 8.
    const Vector3 spawns[] = {{-5, 1, 4}, {0, 1, 4}, {5, 1, 4}};
    for (int i = 0; i < 3; ++i)
        balloons->BaloonPosi.emplace_back(&object(spawner, fmt::format("BaloonPosi{}", i + 1), centre + spawns[i]));
}

}  // namespace content
