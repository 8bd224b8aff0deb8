#include "content/SquadKit.h"

#include <array>

#include "enemies/AIproperties.h"
#include "enemies/CheckMapobject.h"
#include "enemies/HitBox.h"
#include "enemies/SoldierGun.h"
#include "enemies/SoldierHealth.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/squad/Squad.h"
#include "platform/ui/Image.h"
#include "state/LayersAndTags.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

// How each weapon kind fights. The rifleman is the yardstick; the sniper
// fires seldom but from across the yard and rarely misses, the smg sprays
// long bursts at middle range, the shotgun must walk up to be any danger.
struct WeaponRow {
    int shotsPerBurst;
    int burstsPerVolley;
    float timeBetweenShots, timeBetweenBursts, timeBetweenVolleys;  // seconds
    int magazine;
    float reloadTime;  // seconds
    float spread;      // degrees, half-angle
    float range;       // units
    float aimTolerance;
    // What one shot that meets the player takes off him, by level band
    // (levels 1-2, 3-4, 5-6, 7 on). It rises with the levels so the late
    // missions punish standing in the open; a heavy single shot weighs more
    // than one round of a burst.
    std::array<float, 4> playerDamage;
};

// A soldier who catches sight of the player takes this long to bring his gun
// to bear: the player who shows himself has a moment to take the first shot,
// and nobody is hit in the instant a mission starts.
constexpr float kReactionTime = 0.8f;

// Indexed by Bullettype: Rifle, Smg, Sniper, Shotgun.
constexpr std::array<WeaponRow, 4> kWeapons = {{
    {3, 2, 0.10f, 0.40f, 1.6f, 30, 2.0f, 1.5f, 150, 10, {1.0f, 1.5f, 2.0f, 2.5f}},
    {5, 3, 0.06f, 0.30f, 2.0f, 40, 2.2f, 3.0f, 70, 12, {0.5f, 0.75f, 1.0f, 1.25f}},
    {1, 1, 0.00f, 0.00f, 3.5f, 5, 3.0f, 0.3f, 250, 4, {3.0f, 4.0f, 5.0f, 6.0f}},
    {1, 2, 0.00f, 0.90f, 2.0f, 6, 3.0f, 5.0f, 25, 15, {2.0f, 3.0f, 4.0f, 5.0f}},
}};

// What each weapon kind sounds like, one clip a burst.
struct WeaponSound {
    const char* shot;
    double seconds;
};
constexpr std::array<WeaponSound, 4> kWeaponSounds = {
    {{"SquadRifleShot", 0.4}, {"SquadSmgBurst", 0.5}, {"SquadSniperShot", 1.2}, {"SquadShotgunShot", 0.8}}};

struct SoldierKind {
    const char* name;
    Bullettype weapon;
    Granadetype grenade;
    // Kept after death: the team match brings the soldier back.
    bool keepsBody;
};

// Templates 1 to 3 are the early levels' (the spawner draws from those only
// on levels 1 and 2): no shotgun rushes there.
constexpr SoldierKind kKinds[] = {
    {"AIplayer1", Bullettype::Rifle, Granadetype::Granade1, false},
    {"AIplayer2", Bullettype::Smg, Granadetype::Granade2, false},
    {"AIplayer3", Bullettype::Sniper, Granadetype::Granade1, false},
    {"AIplayer4", Bullettype::Shotgun, Granadetype::Granade2, false},
    {"AIplayer5", Bullettype::Rifle, Granadetype::Granade2, false},
    {"AICharacter1", Bullettype::Rifle, Granadetype::Granade1, true},
    {"AICharacter2", Bullettype::Smg, Granadetype::Granade2, true},
};

// The poses the soldier's animation component drives, by parameter name.
// Parameters only: the clips are not ours, and a name outside this list is a
// typo the animator reports rather than a parameter it quietly makes.
constexpr const char* kSpeedParameter = "Speed";
constexpr const char* kFiringParameter = "Firing";
constexpr const char* kCrouchParameter = "Crouch";
constexpr const char* kDeadParameter = "Dead";

void registerSquadAnimator() {
    if (engine::AnimatorControllers::find(kSquadAnimator)) return;
    engine::AnimatorController c(kSquadAnimator);
    c.addFloat(kSpeedParameter).addBool(kFiringParameter).addBool(kCrouchParameter).addBool(kDeadParameter);
    engine::AnimatorControllers::add(std::move(c));
}

engine::AudioClip clip(const std::string& name, double seconds) { return engine::AudioClips::add(name, seconds); }

GameObject& part(GameObject& parent, const std::string& name, Vector3 at) {
    GameObject& o = parent.world().createObject(name, &parent);
    o.setLayer(layers::kSquadBody);
    o.transform().setLocalPosition(at);
    return o;
}

// A body part the rifle can hit: a collider tagged "HitBox", its worth, and
// a rag-doll bone that stays kinematic until the soldier falls.
GameObject& hitPart(GameObject& root, const std::string& name, Vector3 at, engine::SquadBodyPart bodyPart,
                    float multiplier, float mass) {
    GameObject& o = part(root, name, at);
    o.setTag(tags::kSquadHitBox);
    auto* rb = o.addComponent<engine::Rigidbody>();
    rb->mass = mass;
    rb->isKinematic = true;
    auto* box = o.addComponent<HitBox>();
    box->bodyPart = bodyPart;
    box->damageMultiplier = multiplier;
    return o;
}

engine::CapsuleCollider& capsule(GameObject& o, float radius, float height) {
    auto* c = o.addComponent<engine::CapsuleCollider>();
    c->radius = radius;
    c->height = height;
    return *c;
}

engine::TextMesh& text3d(GameObject& parent, const std::string& name, Vector3 at, float size) {
    GameObject& o = parent.world().createObject(name, &parent);
    o.transform().setLocalPosition(at);
    auto* t = o.addComponent<engine::TextMesh>();
    t->characterSize = size;
    return *t;
}

void buildSoldier(GameObject& root, const SoldierKind& kind) {
    registerSquadAnimator();
    engine::World& w = root.world();
    root.setLayer(layers::kSquadBody);

    // ---- body ---------------------------------------------------------------------------------------
    // Legs, hips and arms count for less than the trunk; the head and neck
    // are one box, so a shot just under the chin is a head-shot too.
    using Part = engine::SquadBodyPart;
    GameObject& leftLeg = hitPart(root, "LeftLeg", {-0.12f, 0.45f, 0}, Part::Leg, 0.75f, 8);
    capsule(leftLeg, 0.11f, 0.9f);
    GameObject& rightLeg = hitPart(root, "RightLeg", {0.12f, 0.45f, 0}, Part::Leg, 0.75f, 8);
    capsule(rightLeg, 0.11f, 0.9f);
    GameObject& hips = hitPart(root, "Hips", {0, 0.98f, 0}, Part::Body, 1, 12);
    hips.addComponent<engine::BoxCollider>()->size = {0.4f, 0.25f, 0.25f};
    GameObject& spine = hitPart(root, "Spine", {0, 1.27f, 0}, Part::Body, 1, 15);
    spine.addComponent<engine::BoxCollider>()->size = {0.46f, 0.34f, 0.28f};
    GameObject& leftArm = hitPart(root, "LeftArm", {-0.31f, 1.2f, 0}, Part::Arm, 0.75f, 4);
    capsule(leftArm, 0.07f, 0.6f);
    GameObject& rightArm = hitPart(root, "RightArm", {0.31f, 1.2f, 0}, Part::Arm, 0.75f, 4);
    capsule(rightArm, 0.07f, 0.6f);
    GameObject& neckHead = hitPart(root, kNeckHeadName, {0, 1.62f, 0}, Part::Head, kNeckHeadMultiplier, 5);
    neckHead.addComponent<engine::BoxCollider>()->size = {0.24f, 0.34f, 0.26f};

    // Where the others aim, and where it looks from (just clear of its head).
    GameObject& aimPoint = part(root, "Aimpoint", {0, 1.27f, 0});
    GameObject& eyes = part(root, "Eyes", {0, 1.66f, 0.2f});

    // ---- gun: muzzle, its flash, the throwing hand ----------------------------------------------
    GameObject& gunObj = part(root, "Gun", {0.2f, 1.3f, 0.3f});
    GameObject& muzzle = part(gunObj, "Muzzle", {0, 0, 0.5f});
    GameObject& flash = part(muzzle, "Guneffects", Vector3(0));
    flash.setActive(false);
    GameObject& hand = part(root, "GrenadeHand", {-0.25f, 1.5f, 0.2f});

    // ---- marker, floating labels, health bar --------------------------------------------------------
    // The icon floats high above, where the map camera looks down on it.
    GameObject& icon = w.createObject("MapIcon", &root);
    icon.transform().setLocalPosition({0, 25, 0});
    auto* iconSprite = icon.addComponent<engine::SpriteRenderer>();
    iconSprite->sprite = "EnemyMapIcon";
    iconSprite->color = {1, 0, 0, 1};
    // The number on the map beside the mark ("in the sequence given in the map").
    engine::TextMesh& iconText = text3d(icon, "IconText", {0, 0, 1.5f}, 2);
    engine::TextMesh& number = text3d(root, "Nametext", {0, 2.2f, 0}, 0.5f);
    engine::TextMesh& username = text3d(root, "Usernametext", {0, 2.55f, 0}, 0.3f);
    GameObject& bar = w.createObject("Healthbar", &root);
    bar.transform().setLocalPosition({0, 2.4f, 0});
    GameObject& fill = w.createObject("Healthbarfill", &bar);
    auto* fillImage = fill.addComponent<engine::Image>();
    fillImage->sprite = "SoldierHealthBar";
    fillImage->colour = {1, 0, 0, 1};
    // The name and the bar are the team match's; a mission shows neither.
    username.gameObject().setActive(kind.keepsBody);
    bar.setActive(kind.keepsBody);

    // ---- the package's parts ------------------------------------------------------------------------
    auto* agent = root.addComponent<engine::NavMeshAgent>();
    agent->radius = 0.4f;
    agent->height = 1.8f;
    agent->angularSpeed = 360;

    auto* anim = root.addComponent<engine::Animator>();
    anim->controller = kSquadAnimator;
    anim->bindBone(engine::HumanBone::Hips, &hips);
    anim->bindBone(engine::HumanBone::Chest, &spine);
    anim->bindBone(engine::HumanBone::Head, &neckHead);

    auto* target = root.addComponent<engine::SquadTarget>();
    target->teamId = 1;
    target->alliedTeams = {1};
    target->enemyTeams = {0, 2, 3};
    target->aimPoint = &aimPoint;

    auto* cover = root.addComponent<engine::SquadCoverFinder>();

    auto* brain = root.addComponent<engine::SquadBrain>();
    brain->eyes = &eyes;
    brain->self = target;
    brain->agent = agent;
    brain->coverFinder = cover;

    auto* aim = root.addComponent<engine::SquadAimRotation>();
    aim->brain = brain;

    const WeaponRow& weapon = kWeapons[size_t(kind.weapon)];
    auto* gun = root.addComponent<SoldierGun>();
    gun->shotsPerBurst = weapon.shotsPerBurst;
    gun->burstsPerVolley = weapon.burstsPerVolley;
    gun->timeBetweenShots = weapon.timeBetweenShots;
    gun->timeBetweenBursts = weapon.timeBetweenBursts;
    gun->timeBetweenVolleys = weapon.timeBetweenVolleys;
    gun->magazineSize = weapon.magazine;
    gun->reloadTime = weapon.reloadTime;
    gun->spread = weapon.spread;
    gun->range = weapon.range;
    gun->aimTolerance = weapon.aimTolerance;
    gun->reactionTime = kReactionTime;
    gun->muzzle = &muzzle;
    gun->grenadeHand = &hand;
    gun->brain = brain;
    gun->aim = aim;
    // Bullets come from the level's effect pool: a pool of its own would be
    // made for nothing.
    gun->bulletPoolSize = 0;
    gun->Playerdamageval.assign(weapon.playerDamage.begin(), weapon.playerDamage.end());

    auto* health = root.addComponent<SoldierHealth>();
    health->destroyBodyOnDeath = !kind.keepsBody;
    health->animator = anim;
    health->agent = agent;
    health->brain = brain;
    health->target = target;
    health->aim = aim;
    health->gun = gun;
    health->AiNumberCount = &number;

    auto* marker = root.addComponent<CheckMapobject>();
    marker->Iconobj = &icon;
    marker->MiniMap = iconSprite;
    marker->Nametext = &number.gameObject();
    marker->AiRandomTextObject = &iconText.gameObject();
    marker->Usernametext = &username.gameObject();
    marker->Healthbartransform = &bar;
    marker->Healthbarimg = fillImage;

    auto* animation = root.addComponent<engine::SquadAnimation>();
    animation->speedParameter = kSpeedParameter;
    animation->firingParameter = kFiringParameter;
    animation->crouchParameter = kCrouchParameter;
    animation->deadParameter = kDeadParameter;
    animation->animator = anim;
    animation->agent = agent;
    animation->brain = brain;
    animation->gun = gun;
    animation->health = health;

    auto* voice = root.addComponent<engine::AudioSource>();
    voice->playOnAwake = false;
    auto* sound = root.addComponent<engine::SquadSound>();
    sound->source = voice;
    sound->gun = gun;
    sound->health = health;
    const WeaponSound& heard = kWeaponSounds[size_t(kind.weapon)];
    sound->shotClips = {clip(heard.shot, heard.seconds)};
    sound->hurtClips = {clip("SoldierHurt1", 0.5), clip("SoldierHurt2", 0.5)};
    sound->deathClips = {clip("SoldierDeath1", 1.0), clip("SoldierDeath2", 1.0)};

    auto* properties = root.addComponent<AIproperties>();
    properties->_Currentbullettype = kind.weapon;
    properties->_currentgranade = kind.grenade;
    properties->AIanim = anim;
    properties->_Basescriptref = brain;
    properties->_Rotatetoaimref = aim;
    properties->_Soundscriptref = sound;
    properties->_Animationscriptref = animation;
    properties->_Coverfinderref = cover;
    properties->_Gunscript = gun;
    properties->_Targetscriptref = target;
    properties->_Healthscriptref = health;
    properties->Guneffects = &flash;
    properties->Currentagent = agent;
    properties->Thischeckmapbj = marker;
    gun->shooter = properties;
    gun->_AIpropertiesref = properties;
}

}  // namespace

void registerSquadTemplates() {
    for (const SoldierKind& kind : kKinds)
        engine::Templates::registerTemplate(kind.name, [&kind](GameObject& root) { buildSoldier(root, kind); });
}

CreateAIplayer& buildSquadSpawner(GameObject& mission, const std::string& name, const SquadPlacement& placement) {
    engine::World& w = mission.world();
    GameObject& point = w.createObject(name, &mission);
    point.transform().setPositionAndRotation(placement.position, engine::math::euler(0, placement.yaw, 0));
    auto* spawner = point.addComponent<CreateAIplayer>();
    spawner->Currentplayertype = placement.tactics;
    spawner->LineOfSight = placement.lineOfSight;
    if (placement.patrol) {
        GameObject& node = w.createObject(name + "_Patrolingnode", &mission);
        node.transform().setPosition(*placement.patrol);
        spawner->Patrolingnode = &node;
    }
    return *spawner;
}

GameObject& buildCoverPoint(GameObject& parent, const std::string& name, Vector3 at) {
    GameObject& p = parent.world().createObject(name, &parent);
    p.transform().setPosition(at);
    p.addComponent<engine::SquadCoverPoint>();
    return p;
}

GameObject& buildCoverCrate(GameObject& parent, const std::string& name, Vector3 at, float height) {
    engine::World& w = parent.world();
    GameObject& crate = w.createObject(name, &parent);
    crate.transform().setPosition({at.x, height / 2, at.z});
    crate.addComponent<engine::BoxCollider>()->size = {2, height, 1};
    // Close behind it: a soldier there is hidden from the start point up to
    // the crate's top.
    buildCoverPoint(parent, name + "_Cover", {at.x, 0, at.z + 1.1f});
    return crate;
}

}  // namespace content
