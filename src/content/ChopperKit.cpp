#include "content/ChopperKit.h"

#include <fmt/format.h>

#include <string>

#include "enemies/Choppergun.h"
#include "enemies/DestroyAfter.h"
#include "enemies/RotateObject.h"
#include "enemies/SetChoppersetup.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "state/LayersAndTags.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

// Where it patrols, from where it was made: both sides of the yard and
// nearer the player, a little above and below its own height, so it
// crosses the player's view at 60 to 130 units.
const Vector3 kPatrolPoints[] = {{-50, 0, -30}, {50, 0, -30}, {-35, -4, -60}, {35, -4, -60}, {0, 4, -20}, {-20, -6, -75},
                                 {20, -6, -75}};
// A muzzle flash is a blink.
constexpr float kFlashLife = 0.05f;
constexpr float kRotorSpeed = 720;  // degrees a second
constexpr double kRotorClipLength = 2.0;
constexpr double kCrashClipLength = 3.0;
constexpr double kGunClipLength = 0.6;
// How long the crash pose lasts in the controller; the rigid body does the falling.
constexpr double kFallLength = 3.0;

GameObject& node(GameObject& parent, const std::string& name, Vector3 at) {
    GameObject& o = parent.world().createObject(name, &parent);
    o.transform().setLocalPosition(at);
    return o;
}

// A part the rifle can hit: on the enemy layer and tagged as the gunship,
// so each shot shows its spark and tells the gunship.
GameObject& hull(GameObject& root, const std::string& name, Vector3 at) {
    GameObject& o = node(root, name, at);
    o.setLayer(layers::kEnemyBody);
    o.setTag(tags::kHelicopter);
    return o;
}

// Drawn only: a box of the given size (skids, blades, barrels, markers).
GameObject& shape(GameObject& parent, const std::string& name, Vector3 at, Vector3 size, const char* mesh = "Box") {
    GameObject& o = node(parent, name, at);
    o.transform().setLocalScale(size);
    o.addComponent<engine::MeshRenderer>()->mesh = mesh;
    return o;
}

// Smoke, fire and the explosion: a burst of particles and a ball to see it by.
GameObject& effect(GameObject& root, const std::string& name, Vector3 at, float size, engine::Color colour) {
    GameObject& o = shape(root, name, at, Vector3(size), "Sphere");
    o.getComponent<engine::MeshRenderer>()->color = colour;
    auto* particles = o.addComponent<engine::ParticleSystem>();
    particles->startColor = colour;
    particles->startSize = size;
    o.setActive(false);
    return o;
}

void registerChopperAnimator() {
    if (engine::AnimatorControllers::find(kChopperAnimator)) return;
    engine::AnimatorController c(kChopperAnimator);
    c.addTrigger("Fallnow");
    c.addState("Flying", 0, true).addState("Falling", kFallLength);
    c.onTrigger("Flying", "Fallnow", "Falling");
    engine::AnimatorControllers::add(std::move(c));
}

// One gun under a stub wing: the pivot turns it, the muzzle lights, the
// particles run while a burst lasts.
GameObject& gun(GameObject& root, Choppergun& g, const std::string& name, Vector3 at) {
    GameObject& pivot = node(root, name, at);
    shape(pivot, "Barrel", {0, 0, 0.8f}, {0.2f, 0.2f, 1.6f});
    GameObject& muzzle = shape(pivot, "Muzzle", {0, 0, 1.7f}, Vector3(0.35f), "Sphere");
    muzzle.getComponent<engine::MeshRenderer>()->color = {1, 0.85f, 0.3f, 1};
    muzzle.addComponent<Disableit>()->Timedelay = kFlashLife;
    muzzle.setActive(false);
    g._Guneffects.emplace_back(&muzzle);
    GameObject& particles = node(pivot, "Gunparticles", {0, 0, 1.8f});
    particles.addComponent<engine::ParticleSystem>()->startSize = 0.3f;
    particles.setActive(false);
    g._Shootparticles.emplace_back(&particles);
    return pivot;
}

void buildChopper(GameObject& root) {
    registerChopperAnimator();
    engine::World& w = root.world();
    root.setLayer(layers::kEnemyBody);
    // The wreck's own rigid body reports the root as what a shot hit.
    root.setTag(tags::kHelicopter);
    auto* g = root.addComponent<Choppergun>();
    g->Shoottimer = kChopperBurst;
    g->Reloadtime = kChopperPause;

    // ---- hull: what the rifle hits -------------------------------------------------------
    hull(root, "Body", {0, 0, 0}).addComponent<engine::BoxCollider>()->size = {3, 2.6f, 8};
    hull(root, "Cockpit", {0, -0.2f, 4.2f}).addComponent<engine::SphereCollider>()->radius = 1.4f;
    hull(root, "TailBoom", {0, 0.5f, -7.5f}).addComponent<engine::BoxCollider>()->size = {0.8f, 0.8f, 7};
    hull(root, "TailFin", {0, 1.6f, -10.6f}).addComponent<engine::BoxCollider>()->size = {0.3f, 2.2f, 1.2f};
    hull(root, "StubWings", {0, -0.6f, 1.5f}).addComponent<engine::BoxCollider>()->size = {5.5f, 0.25f, 1.2f};

    // ---- rotor and skids: seen, not hit --------------------------------------------------
    GameObject& mast = node(root, "RotorMast", {0, 1.9f, 0});
    auto* spin = mast.addComponent<RotateObject>();
    spin->axis = rotateAxis::Y;
    spin->speed = kRotorSpeed;
    shape(mast, "BladeA", {0, 0, 0}, {14, 0.1f, 0.5f});
    shape(mast, "BladeB", {0, 0, 0}, {0.5f, 0.1f, 14});
    shape(root, "SkidLeft", {-1.3f, -1.9f, 0.5f}, {0.15f, 0.15f, 6});
    shape(root, "SkidRight", {1.3f, -1.9f, 0.5f}, {0.15f, 0.15f, 6});

    // ---- the gun: its aim, pivots, muzzles, sound ----------------------------------------
    // Under the nose, clear of every hull part, so the ray leaves the gunship
    // before it can meet anything.
    g->_Shootdirectonobj = &node(root, "Aimnode", {0, -2.4f, 4});
    g->_Lookset1 = &gun(root, *g, "Gunpivot1", {-2.6f, -0.9f, 1.5f});
    g->_Lookset2 = &gun(root, *g, "Gunpivot2", {2.6f, -0.9f, 1.5f});
    GameObject& gunAudio = node(root, "Gunaudio", {0, -1, 2});
    auto* gunSource = gunAudio.addComponent<engine::AudioSource>();
    gunSource->playOnAwake = false;
    gunSource->spatialBlend = 1;
    gunSource->setClip(engine::AudioClips::add("ChopperGunBurst", kGunClipLength));
    g->Gunfiresource = gunSource;

    // ---- damage ----------------------------------------------------------------------------
    g->_smokeobj = &effect(root, "Smoke", {0, 1.8f, -3}, 2.5f, {0.35f, 0.35f, 0.35f, 1});
    g->_Fireobj = &effect(root, "Fire", {0, 1.2f, -1.5f}, 1.6f, {1, 0.45f, 0.1f, 1});
    g->_Explosionobj = &effect(root, "Explosion", {0, 0, 0}, 7, {1, 0.7f, 0.2f, 1});

    // ---- rotor sound, crash, animation -----------------------------------------------------
    g->_Thisaudio = root.addComponent<engine::AudioSource>();
    g->_clips = {engine::AudioClips::add("ChopperRotor", kRotorClipLength),
                 engine::AudioClips::add("HelicopterExplosion", kCrashClipLength)};
    auto* anim = root.addComponent<engine::Animator>();
    anim->controller = kChopperAnimator;
    g->_Thisanimator = anim;

    // ---- patrol points: a marker each, hidden once it flies --------------------------------
    GameObject& points = w.createObject("Movepoints", &root);
    int n = 0;
    for (const Vector3& at : kPatrolPoints) shape(points, fmt::format("Point{}", ++n), at, Vector3(1));
    g->Movepointscontainer = &points;
}

}  // namespace

void registerChopperTemplates() {
    engine::Templates::registerTemplate(kChopperTemplate, [](GameObject& root) { buildChopper(root); });
}

SetChoppersetup& buildChopperSetup(GameObject& mission, Vector3 at) {
    GameObject& o = mission.world().createObject("SetChoppersetup", &mission);
    o.transform().setPosition(at);
    return *o.addComponent<SetChoppersetup>();
}

}  // namespace content
