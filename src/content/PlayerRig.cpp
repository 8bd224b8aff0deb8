#include "content/PlayerRig.h"

#include <fmt/format.h>

#include <memory>
#include <utility>

#include "content/GunTable.h"
#include "content/UiKit.h"
#include "enemies/SoldierBullet.h"
#include "enemies/SoldierGrenade.h"
#include "mission/UIcontrol.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Routine.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/squad/SquadController.h"
#include "platform/squad/SquadTarget.h"
#include "platform/ui/PointerEvents.h"
#include "player/CameraControllesAssaults.h"
#include "player/Checkslidervalue.h"
#include "mission/AssaultLoadout.h"
#include "player/Finalbullet.h"
#include "player/GenericShooter_Assault.h"
#include "player/Poolmanager.h"
#include "player/Virtualjoystick.h"
#include "player/genericShooter.h"
#include "player/playercontroller.h"
#include "player/RayCastFire_Assault.h"
#include "player/raycastfire.h"
#include "player/shell.h"
#include "player/weaponSway.h"
#include "state/LayersAndTags.h"

// A short-lived effect: it hands itself back to its pool by switching off
// (or, unpooled, removes itself) a moment after it was woken.
class Autodeactivate : public engine::Component {
    ENGINE_COMPONENT(Autodeactivate, engine::Component)
public:
    float lifetime = 1;
    bool destroyInstead = false;

    void onEnable() override { startRoutine(expire(), "expire"); }

private:
    engine::Routine expire() {
        co_await engine::WaitSeconds(lifetime);
        if (destroyInstead) world().destroy(gameObject());
        else gameObject().setActive(false);
    }
};

ENGINE_CLASS_TABLE(Autodeactivate, b.field("lifetime", &Autodeactivate::lifetime)
                                       .field("destroyInstead", &Autodeactivate::destroyInstead))

// A HUD button that acts on press and on release (the fire button fires
// while held), which a click alone cannot express.
class HoldButton : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
    ENGINE_COMPONENT(HoldButton, engine::Component)
public:
    engine::Ref<engine::Component> target;
    std::string downOperation;
    std::string upOperation;

    void onPointerDown(const engine::PointerEventData&) override { send(downOperation); }
    void onPointerUp(const engine::PointerEventData&) override { send(upOperation); }

private:
    void send(const std::string& operation) {
        if (target && !operation.empty()) target->call(operation);
    }
};

ENGINE_CLASS_TABLE(HoldButton, b.field("target", &HoldButton::target)
                                   .field("downOperation", &HoldButton::downOperation)
                                   .field("upOperation", &HoldButton::upOperation))

// A HUD control that tells its target whether it is held: `operation(true)`
// on press, `operation(false)` on release.
class HoldSwitch : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
    ENGINE_COMPONENT(HoldSwitch, engine::Component)
public:
    engine::Ref<engine::Component> target;
    std::string operation;

    void onPointerDown(const engine::PointerEventData&) override { send(true); }
    void onPointerUp(const engine::PointerEventData&) override { send(false); }

private:
    void send(bool held) {
        if (target && !operation.empty()) target->call(operation, held);
    }
};

ENGINE_CLASS_TABLE(HoldSwitch, b.field("target", &HoldSwitch::target).field("operation", &HoldSwitch::operation))

// Puts the player's hit area into the physics once squad soldiers hunt him.
// Only then: one collider more in the yard is enough to change, by a frame
// or two, how a scripted soldier's rag-doll falls, and the scripted missions
// are to play as they always have.
class SquadHitArea : public engine::Component {
    ENGINE_COMPONENT(SquadHitArea, engine::Component)
public:
    engine::Ref<engine::GameObject> area;
    engine::Ref<engine::SquadTarget> record;

    void onFrame() override {
        if (!area || !record) return setEnabled(false);
        const engine::SquadController* squads = engine::SquadController::of(world());
        if (!squads) return;
        for (int team : record->enemyTeams)
            if (squads->TargetCount(team) > 0) {
                area->setActive(true);
                setEnabled(false);
                return;
            }
    }
};

ENGINE_CLASS_TABLE(SquadHitArea, b.field("area", &SquadHitArea::area).field("record", &SquadHitArea::record))

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr const char* kCasingTemplate = "Bulletshell";
constexpr const char* kAssaultCasingTemplate = "AssaultBulletshell";
constexpr const char* kAssaultAnimator = "AssaultRifle";
// Ten rounds a second from a pool of ten casings: each one has to be back
// within the second, or the spray runs out of brass.
constexpr float kAssaultCasingLife = 0.9f;
constexpr float kAssaultShellDelay = 0.05f;
// The rifle's states by "AnimCount": shot, reload, magazine in.
constexpr double kAssaultShotClip = 0.1;
constexpr double kAssaultReloadClip = 0.75;
constexpr double kAssaultMagazineClip = 1.0;
constexpr const char* kAssaultDecalTemplate = "BulletShot";
constexpr float kAssaultDecalLife = 5.0f;
// Ahead of the eye: past the body's capsule and the gun's muzzle.
constexpr float kKillCameraLead = 1.2f;
constexpr const char* kCameraRigController = "PlayerCameraRig";
constexpr double kShakeLength = 0.4;

// Effect-pool template names by effect type.
const char* const kEffectNames[kEffectTypeCount] = {
    "Riflebullets", "shotgn",     "smg",         "sniper",      "dualbullet",       "dulabullet2",   "Laserbullet",
    "sixbullet",    "Machinebullet", "granade1", "granade2",    "Missile",          "muzzleeffect",  "hiteffect",
    "bothiteffect", "Explosion1", "Explosion2", "MissileMissefect", "Grenade_mobile", "Rocket_mobile"};

std::string effectTemplate(int type) { return fmt::format("Effect_{}", kEffectNames[type]); }

void selfExpiring(GameObject& root, float lifetime, bool destroy = false) {
    auto* a = root.addComponent<Autodeactivate>();
    a->lifetime = lifetime;
    a->destroyInstead = destroy;
}

GameObject& child(GameObject& parent, const std::string& name, Vector3 at = Vector3(0)) {
    GameObject& o = parent.world().createObject(name, &parent);
    o.transform().setLocalPosition(at);
    return o;
}

engine::AudioSource* quietSource(GameObject& on) {
    auto* s = on.addComponent<engine::AudioSource>();
    s->playOnAwake = false;
    return s;
}

// What every gun of the rig is mounted on.
struct GunMount {
    GameObject& body;
    GameObject& weaponRoot;
    engine::Camera& look;
    engine::Camera& weaponCam;
    GameObject& rayOrigin;
};

// A rifle's clips by name: "<prefix>Shot", "<prefix>Reload" ... and their lengths.
struct RifleSounds {
    const char* prefix;
    double shot, reload, ready;
};

// What every rifle takes from its mount and its designers' row.
void fitRifle(genericShooter& g, const GunRow& row, const RifleSounds& sounds, const GunMount& rig, GameObject& casing) {
    g.aimFOV = row.aimFOV;
    g.player = &rig.body;
    g.weaponRoot = &rig.weaponRoot;
    g.Cam = &rig.look;
    g.weaponcamera = &rig.weaponCam;
    g.rayfirer = &rig.rayOrigin;
    g.shell = &casing;
    g.ammoToReload = row.magazine;
    g.currentammo = row.magazine;
    g.ammo = row.reserve;
    g.damage = float(row.damage);
    g.DelayForShoot = row.delayForShoot;
    g.myAudioSource = quietSource(g.gameObject());
    g.fireAudioSource = quietSource(g.gameObject());
    const std::string p = sounds.prefix;
    g.fireSound = engine::AudioClips::add(p + "Shot", sounds.shot);
    g.reloadSound = engine::AudioClips::add(p + "Reload", sounds.reload);
    g.readySound = engine::AudioClips::add(p + "Ready", sounds.ready);
    g.emptySound = engine::AudioClips::add(p + "Empty", 0.2);
}

GameObject& muzzleOf(GameObject& gun, Vector3 at) {
    GameObject& muzzle = child(gun, "Muzzle", at);
    selfExpiring(muzzle, 0.05f);
    muzzle.setActive(false);
    return muzzle;
}

GameObject& buildGun(const GunMount& rig, int index, GameObject& casing) {
    const GunRow& row = kGuns[size_t(index)];
    GameObject& gun = child(rig.weaponRoot, fmt::format("Gun{}", index), {0.25f, -0.25f, 0.5f});
    gun.setLayer(layers::kUnhittable);

    auto* clips = gun.addComponent<engine::ClipPlayer>();
    const engine::AnimationClip fire{fmt::format("Gun{}_Fire", index), kFireClipLength, false};
    const engine::AnimationClip reload{fmt::format("Gun{}_Reload", index), kReloadClipLength, false};
    const engine::AnimationClip ready{fmt::format("Gun{}_Ready", index), kReadyClipLength, false};
    clips->addClip(fire);
    clips->addClip(reload);
    clips->addClip(ready);

    auto* g = gun.addComponent<genericShooter>();
    g->fireAnim = fire;
    g->reloadAnim = reload;
    g->readyAnim = ready;
    g->normalposition = {0.25f, -0.25f, 0.5f};
    g->aimposition = {0, -0.15f, 0.4f};
    g->retractPos = {0.25f, -0.6f, 0.3f};
    g->shellPos = &child(gun, "ShellPos", {0.05f, 0.05f, 0.1f});
    g->clipShell = &child(gun, "ClipShell", {0, -0.08f, 0.15f});
    fitRifle(*g, row, {"Sniper", 1.0, kReloadClipLength, kReadyClipLength}, rig, casing);
    g->muzzle = &muzzleOf(gun, {0, 0.02f, 0.9f});
    gun.addComponent<weaponSway>()->myCamera = &rig.look.gameObject();

    gun.setActive(false);  // the body switches on the chosen one
    return gun;
}

// The assault missions' rifle: it hangs beside the shop's guns, switched
// off; a mission that wants it takes it out (AssaultLoadout).
GameObject& buildAssaultGun(const GunMount& rig, GameObject& casing) {
    const GunRow& row = kAssaultRifle;
    GameObject& gun = child(rig.weaponRoot, "AssaultRifle", {0.12f, -0.15f, 0.45f});
    gun.setLayer(layers::kUnhittable);
    auto animator = std::make_unique<engine::Animator>();
    animator->controller = kAssaultAnimator;
    gun.addComponent(std::move(animator));

    auto* g = gun.addComponent<GenericShooter_Assault>();
    g->normalposition = {0.12f, -0.15f, 0.45f};
    g->aimposition = {0, -0.12f, 0.35f};
    g->retractPos = {0.22f, -0.6f, 0.3f};
    g->twohanded = true;
    g->shellejectdelay = kAssaultShellDelay;
    g->shellPos = &child(gun, "ShellPos", {0.05f, 0.04f, 0.08f});
    fitRifle(*g, row, {"Assault", 0.25, kAssaultReloadClip + kAssaultMagazineClip, 0.4}, rig, casing);

    // Aiming hides the body of the gun; the sight on top stays, and is what
    // the player aims through (the rifle has no scope picture).
    auto part = [&](const char* name, Vector3 at, Vector3 size) -> GameObject& {
        GameObject& p = child(gun, name, at);
        p.setLayer(layers::kUnhittable);
        p.transform().setLocalScale(size);
        p.addComponent<engine::MeshRenderer>()->mesh = fmt::format("Assault{}", name);
        return p;
    };
    g->GunMesh = {&part("Receiver", {0, 0, 0}, {0.05f, 0.07f, 0.3f}),
                  &part("Barrel", {0, 0.01f, 0.35f}, {0.025f, 0.025f, 0.4f}),
                  &part("Stock", {0, -0.02f, -0.25f}, {0.045f, 0.08f, 0.2f})};
    part("Sight", {0, 0.06f, 0.05f}, {0.02f, 0.025f, 0.05f});
    g->clipShell = &part("Magazine", {0, -0.1f, 0.12f}, {0.03f, 0.12f, 0.05f});

    g->muzzle = &muzzleOf(gun, {0, 0.01f, 0.75f});
    gun.addComponent<weaponSway>()->myCamera = &rig.look.gameObject();
    gun.setActive(false);
    return gun;
}

void buildKillCamera(GameObject& body, playercontroller& player, engine::Camera& look, engine::Camera& weaponCam) {
    engine::World& w = body.world();
    // The rig rides on the look camera, a little ahead of the eye and clear
    // of the body: the bullet sets off along the line of the killing shot,
    // wherever in the yard the victim stands.
    GameObject& set = w.createObject("Finalset", &look.gameObject());
    set.transform().setLocalPosition({0, 0, kKillCameraLead});
    // The sound goes first: the sequence plays its flight the moment the rig wakes.
    engine::AudioSource* source = quietSource(set);
    auto* fb = set.addComponent<Finalbullet>();
    GameObject& bullet = child(set, "Bullet");
    auto* rb = bullet.addComponent<engine::Rigidbody>();
    rb->useGravity = false;
    rb->isKinematic = true;
    auto* trigger = bullet.addComponent<engine::SphereCollider>();
    trigger->radius = 0.1f;
    trigger->isTrigger = true;
    GameObject& model = child(bullet, "BulletModel");
    for (int i = 0; i < int(kGuns.size()); ++i) {
        GameObject& m = child(set, fmt::format("GunModel{}", i));
        m.setActive(false);
        fb->Allweapons.emplace_back(&m);
    }
    GameObject& follow = child(bullet, "FollowCamera", {0.3f, 0.1f, -0.6f});
    auto* followCam = follow.addComponent<engine::Camera>();
    followCam->depth = 2;
    fb->Bulletobj = rb;
    fb->Bullettransform = &model;
    fb->Followcamera = followCam;
    fb->Maincamera = &look;
    fb->Weaponcamera = &weaponCam;
    fb->Source = source;
    fb->Clips = {engine::AudioClips::add("BulletFlight", 2.0), engine::AudioClips::add("BulletImpact", 0.5)};
    set.setActive(false);
    player.Finalset = &set;
}

// A squad soldier's bullet of one kind: how fast and how far it flies.
struct BulletKind {
    EffectType type;
    float speed;  // units a second
    float range;  // units
};
constexpr BulletKind kSquadBullets[] = {
    {EffectType::Riflebullets, 120, 300},
    {EffectType::shotgn, 90, 60},
    {EffectType::smg, 110, 200},
    {EffectType::sniper, 250, 400},
};

// A yard of squad soldiers keeps far more than ten bullets in the air at
// once; a type whose objects are all in use skips its shot.
constexpr int kSquadBulletCapacity = 40;

int poolCapacity(EffectType type) {
    for (const BulletKind& kind : kSquadBullets)
        if (kind.type == type) return kSquadBulletCapacity;
    return TypeofBullets{}.Maximumvalue;
}

void buildEffectPool(engine::World& w) {
    auto* pool = w.createObject("Poolmanager").addComponent<Poolmanager>();
    pool->Allbulletobjects.resize(kEffectTypeCount);
    for (int i = 0; i < kEffectTypeCount; ++i) {
        TypeofBullets& entry = pool->Allbulletobjects[size_t(i)];
        entry.Objecttoinstantiate = effectTemplate(i);
        entry.Maximumvalue = poolCapacity(EffectType(i));
    }
}

// What the squad soldiers aim at: the chest of the player's body, on the
// player's side of the fight. The body's capsule is solid only inside its
// own movement step, so their rays and bullets meet a hit area of the same
// size instead, on the layer the player's own rays pass through; a part of
// the body's kinematic rigid body, a hit on it reports the body itself. It
// waits switched off until there are soldiers to be hit by (SquadHitArea).
void buildSquadTargetRecord(GameObject& body, float height, float radius) {
    body.addComponent<engine::Rigidbody>()->isKinematic = true;
    GameObject& area = child(body, "HitArea");
    area.setLayer(layers::kUnhittable);
    auto* capsule = area.addComponent<engine::CapsuleCollider>();
    capsule->height = height;
    capsule->radius = radius;
    area.setActive(false);
    GameObject& chest = child(body, "SquadAimPoint", {0, 0.35f, 0});
    auto* record = body.addComponent<engine::SquadTarget>();
    record->teamId = 2;
    record->alliedTeams = {2};
    record->enemyTeams = {0, 1, 3};
    record->aimPoint = &chest;
    auto* waker = body.addComponent<SquadHitArea>();
    waker->area = &area;
    waker->record = record;
}

engine::Button& hudButton(GameObject& parent, UIcontrol& c, const std::string& name, const std::string& caption,
                          Vector2 at, const char* operation) {
    engine::Button& b = ui::button(parent, name, caption, at, {140, 140});
    b.onClick.addPersistent(engine::Ref<engine::Object>(&c), operation);
    return b;
}

void buildControls(UIcontrol& c, GameObject& hud) {
    GameObject& controls = *c.Allcontrols;

    // The pad's pivot is its lower-right corner, as the stick's formula expects.
    engine::Image& pad = ui::image(controls, "Joystick", "JoystickPad", {-380, -200}, {240, 240});
    engine::RectTransform::of(pad.gameObject()).pivot = {1, 0};
    engine::Image& knob = ui::image(pad.gameObject(), "JoystickKnob", "JoystickKnob", {-120, 120}, {100, 100});
    knob.raycastTarget = false;
    auto* stick = pad.gameObject().addComponent<Virtualjoystick>();
    stick->Bgimage = &pad;
    stick->Joystickimage = &knob;

    engine::Image& fire = ui::image(controls, "FireButton", "FireButton", {520, -180}, {160, 160});
    auto* hold = fire.gameObject().addComponent<HoldButton>();
    hold->target = &c;
    hold->downOperation = "Shootnow";
    hold->upOperation = "Stopshootnow";

    engine::Button& scope = hudButton(controls, c, "ScopeButton", "SCOPE", {360, -60}, "CheckZoomstatus");
    engine::Button& crouch = hudButton(controls, c, "CrouchButton", "", {520, 0}, "CheckCrouchStatus");
    engine::Button& jump = hudButton(controls, c, "JumpButton", "JUMP", {360, -260}, "CheckJumpfunc");
    c.Crouch_Img = crouch.gameObject().getComponent<engine::Image>();
    c.Standing_Sprite = "StandButton";
    c.Crouch_Sprite = "CrouchButton";
    c.Crouch_Img->setSprite(c.Standing_Sprite);
    engine::Button& pause = hudButton(controls, c, "PauseButton", "II", {560, 300}, "Showpauseset");
    c.Maincontrols = {&pad.gameObject(), &fire.gameObject(), &scope.gameObject(), &crouch.gameObject(),
                      &jump.gameObject(), &pause.gameObject()};

    // The pause set already exists; give it its ways out. Home is the way
    // that sets the clock going again, or the menu would arrive frozen.
    GameObject& pauseSet = *c.Pauseset;
    hudButton(pauseSet, c, "ResumeButton", "RESUME", {0, 60}, "Hidepauseset");
    hudButton(pauseSet, c, "HomeButton", "HOME", {0, -100}, "GoHome");
    // The look speed, adjustable while paused. Its binder sits on the HUD,
    // which is shown from the level's start: the saved step is in force
    // before the player ever opens the pause set.
    ui::text(pauseSet, "SensitivityLabel", "SENSITIVITY", {0, 260}, {400, 40});
    engine::Slider& sensitivity = ui::slider(pauseSet, "SensitivitySlider", {0, 210}, float(Checkslidervalue::kMinStep),
                                             float(Checkslidervalue::kMaxStep), true);
    auto* binder = hud.addComponent<Checkslidervalue>();
    binder->_Slidervalue = &sensitivity;
    sensitivity.onValueChanged.addPersistent(engine::Ref<engine::Object>(binder), "CheckSlidervaluefunc");

    // The resume page: one of the backgrounds, the countdown and its two rings.
    GameObject& resume = ui::page(hud, "Resumepageset");
    c.Resumepageset = &resume;
    for (int i = 0; i < 4; ++i) {
        GameObject& bg = ui::image(resume, fmt::format("ResumeBg{}", i + 1), fmt::format("ResumeBg_{}", i + 1), {0, 0},
                                   {1280, 720})
                             .gameObject();
        bg.setActive(false);
        c.ResumeBg.emplace_back(&bg);
    }
    c.ResumeCountDown = &ui::text(resume, "ResumeCountDown", "5", {0, 40}, {200, 120}, 64);
    c.Resumefillimg = &ui::image(resume, "Resumefillimg", "ResumeRing", {0, 40}, {220, 220});
    c.Resumefillimg2 = &ui::image(resume, "Resumefillimg2", "ResumeRingGlow", {0, 40}, {240, 240});
    c.Resumefillimg->raycastTarget = false;
    c.Resumefillimg2->raycastTarget = false;
    hudButton(resume, c, "WatchVideoButton", "RESUME", {0, -200}, "Watchvideobuttonclicked");
}

// The rifle, its own casings, the holes of its spray on the ray origin
// (off until a mission takes the rifle out) and the fire button's second
// path into it.
void buildAssaultParts(UIcontrol& c, const GunMount& rig) {
    GameObject* casing = rig.body.world().instantiate(kAssaultCasingTemplate);
    casing->setName("AssaultBulletshellOriginal");
    casing->setActive(false);
    GameObject& gun = buildAssaultGun(rig, *casing);

    auto* holes = rig.rayOrigin.addComponent<RayCastFire_Assault>();
    holes->impactnormal = kAssaultDecalTemplate;
    holes->setEnabled(false);

    if (engine::Transform* fire = c.Allcontrols->transform().find("FireButton")) {
        auto* path = fire->gameObject().addComponent<HoldSwitch>();
        path->target = gun.getComponent<GenericShooter_Assault>();
        path->operation = "CheckFire";
    }
}

}  // namespace

void registerPlayerTemplates() {
    using engine::Templates;
    // The look camera's rig: standing or crouched, and a short shake from
    // either (a blast nearby) that settles back into the same stance.
    engine::AnimatorController rig(kCameraRigController);
    rig.addTrigger("Normalmode").addTrigger("Crouchmode").addTrigger("Shake");
    rig.addState("Normal").addState("Crouch").addState("NormalShake", kShakeLength).addState("CrouchShake", kShakeLength);
    // A stance trigger is always spent, also in the stance it names, so a
    // stale one cannot cut a later shake short.
    for (const char* stance : {"Normal", "Crouch"}) {
        engine::AnimatorTransition t;
        t.to = stance;
        t.conditions.push_back({std::string(stance) + "mode", engine::AnimatorConditionMode::If, 0});
        t.canTransitionToSelf = true;
        rig.addTransition(std::move(t));
    }
    rig.onTrigger("Normal", "Shake", "NormalShake").onTrigger("Crouch", "Shake", "CrouchShake");
    rig.afterExitTime("NormalShake", kShakeLength, "Normal").afterExitTime("CrouchShake", kShakeLength, "Crouch");
    engine::AnimatorControllers::add(std::move(rig));
    // Decals stay until the resolver reuses them: the ten most recent holes show.
    Templates::registerTemplate("impactnormal", [](GameObject&) {});
    Templates::registerTemplate("impactnormalparticle", [](GameObject& root) { selfExpiring(root, 1.0f); });
    Templates::registerTemplate("BloodPart2", [](GameObject& root) { selfExpiring(root, 1.0f, true); });
    // The assault rifle's holes are made per shot, ten a second, and ride on
    // whatever they hit: each one goes by itself, or they would pile up.
    Templates::registerTemplate(kAssaultDecalTemplate, [](GameObject& root) { selfExpiring(root, kAssaultDecalLife, true); });
    for (auto [name, life] : {std::pair{kCasingTemplate, shell{}.waitTime}, std::pair{kAssaultCasingTemplate, kAssaultCasingLife}})
        Templates::registerTemplate(name, [life](GameObject& root) {
            root.setLayer(layers::kUnhittable);
            auto* box = root.addComponent<engine::BoxCollider>();
            box->size = {0.02f, 0.02f, 0.06f};
            root.addComponent<engine::Rigidbody>();
            auto* s = root.addComponent<shell>();
            s->myAudioSource = quietSource(root);
            s->shellsounds = {engine::AudioClips::add("ShellDrop1", 0.3), engine::AudioClips::add("ShellDrop2", 0.3)};
            selfExpiring(root, life);
        });
    // The assault rifle's states follow its "AnimCount": 0 ready, 1 shot,
    // 2 reload, 3 magazine in. The rifle's own timers move the count on; the
    // states only play what it says.
    engine::AnimatorController assault(kAssaultAnimator);
    assault.addInt(GenericShooter_Assault::kAnimCount, GenericShooter_Assault::kReady);
    const std::pair<const char*, double> assaultStates[] = {
        {"Idle", 0}, {"Shot", kAssaultShotClip}, {"Reload", kAssaultReloadClip}, {"ReloadClip", kAssaultMagazineClip}};
    for (const auto& [state, length] : assaultStates) assault.addState(state, length);
    for (int count = 0; count < int(std::size(assaultStates)); ++count) {
        engine::AnimatorTransition t;
        t.to = assaultStates[count].first;
        t.conditions.push_back({GenericShooter_Assault::kAnimCount, engine::AnimatorConditionMode::Equals, float(count)});
        assault.addTransition(std::move(t));
    }
    engine::AnimatorControllers::add(std::move(assault));
    for (int i = 0; i < kEffectTypeCount; ++i)
        Templates::registerTemplate(effectTemplate(i), [](GameObject& root) { selfExpiring(root, 1.0f); });
    // Bullets and grenades go back to the pool by themselves, when they hit
    // or have flown their range, and when they go off.
    for (const BulletKind& kind : kSquadBullets)
        Templates::registerTemplate(effectTemplate(int(kind.type)), [kind](GameObject& root) {
            auto* bullet = root.addComponent<SoldierBullet>();
            bullet->speed = kind.speed;
            bullet->range = kind.range;
        });
    Templates::registerTemplate(effectTemplate(int(EffectType::granade1)), [](GameObject& root) {
        root.addComponent<SoldierGrenade>();
    });
    // The second kind: a shorter fuse and a wider, weaker blast.
    Templates::registerTemplate(effectTemplate(int(EffectType::granade2)), [](GameObject& root) {
        auto* g = root.addComponent<SoldierGrenade>();
        g->fuseTime = 2;
        g->radius = 8;
        g->damage = 60;
    });
    // A flash is gone in a blink; a pool of ten would run dry in one burst.
    Templates::registerTemplate(effectTemplate(int(EffectType::muzzleeffect)),
                                [](GameObject& root) { selfExpiring(root, 0.1f); });
}

void buildPlayerRig(engine::World& w, UIcontrol& c) {
    GameObject& hud = c.Allcontrols->transform().parent()->gameObject();
    buildControls(c, hud);
    buildEffectPool(w);

    GameObject& body = w.createObject("Player");
    body.setTag(tags::kPlayer);  // mines and the finish know the player by it
    body.setLayer(layers::kUnhittable);
    body.transform().setPosition({0, 1, -40});
    auto* cc = body.addComponent<engine::CharacterController>();
    cc->height = 1.8f;
    cc->radius = 0.4f;
    buildSquadTargetRecord(body, cc->height, cc->radius);

    GameObject& lookObj = child(body, "LookCamera", {0, 0.7f, 0});
    lookObj.setTag(tags::kMainCamera);
    auto* look = lookObj.addComponent<engine::Camera>();
    look->fieldOfView = 60;
    auto* view = lookObj.addComponent<CameraControllesAssaults>();
    view->rotationX = 0;
    view->rotationY = 0;
    view->FinalRotWithLerp = {view->rotationX, view->rotationY};

    GameObject& weaponCamObj = child(lookObj, "WeaponCamera");
    auto* weaponCam = weaponCamObj.addComponent<engine::Camera>();
    weaponCam->fieldOfView = 32;
    weaponCam->depth = 1;

    GameObject& rayOrigin = child(lookObj, "RayOrigin");
    auto* resolver = rayOrigin.addComponent<raycastfire>();
    resolver->impactnormal = "impactnormal";
    resolver->impactnormalparticle = "impactnormalparticle";
    resolver->BloodPart2 = "BloodPart2";
    resolver->Cam = look;

    // The casings' original: cloned by each gun, never shown itself.
    GameObject* casing = w.instantiate(kCasingTemplate);
    casing->setName("BulletshellOriginal");
    casing->setActive(false);

    GameObject& weaponRoot = child(weaponCamObj, "WeaponRoot");
    auto* player = body.addComponent<playercontroller>();
    const GunMount rig{body, weaponRoot, *look, *weaponCam, rayOrigin};
    for (int i = 0; i < int(kGuns.size()); ++i) {
        player->Allguns.emplace_back(&buildGun(rig, i, *casing));
        player->WeaponDamagevalues.push_back(kGuns[size_t(i)].damage);
    }
    buildAssaultParts(c, rig);
    player->mycamera = &lookObj;
    auto cameraRig = std::make_unique<engine::Animator>();
    cameraRig->controller = kCameraRigController;
    player->Playercamanim = static_cast<engine::Animator*>(lookObj.addComponent(std::move(cameraRig)));
    player->weaponRoot = &weaponRoot;
    player->Lookobj = &child(body, "Lookobj", {0, 0.6f, 0});
    player->myAudioSource = quietSource(body);
    player->Hurtsoundsource = quietSource(body);
    player->footSounds = {engine::AudioClips::add("Footstep1", 0.3), engine::AudioClips::add("Footstep2", 0.3)};
    player->Jumpsounds = {engine::AudioClips::add("Jump", 0.4)};
    player->Hurtsounds = {engine::AudioClips::add("Hurt1", 0.5), engine::AudioClips::add("Hurt2", 0.5)};
    player->stepinterval = 0.45f;
    GameObject& mapCamera = child(body, "MapCamera", {0, 100, 0});
    mapCamera.addComponent<engine::Camera>()->depth = 3;
    player->MapCamera = &mapCamera;
    player->Mapset = &child(body, "MapIcon", {0, 25, 0});
    GameObject& snow = child(lookObj, "SnowEffect", {0, 5, 5});
    snow.setActive(false);
    player->SnowEffect = &snow;
    buildKillCamera(body, *player, *look, *weaponCam);
}

AssaultLoadout& armWithAssaultRifle(GameObject& mission) {
    auto* loadout = mission.getComponent<AssaultLoadout>();
    if (!loadout) loadout = mission.addComponent<AssaultLoadout>();
    loadout->Damage = kAssaultRifle.damage;
    return *loadout;
}

}  // namespace content
