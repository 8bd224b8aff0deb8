/*
 * Turns the player's shots into their effects and shows, frame by frame, what the centre of the
 * view rests on. A shot runs from fire() through firebullet(), which casts a ray from this
 * object's transform, to resolveHit(), which picks the outcome by tag and layer. A second ray from
 * Cam drives the crosshair colour and the soldiers' labels and hurts nothing. The first run has to
 * come before either ray, as it sets their layer mask, copies the gun's damage and fills the mark
 * pools. fire() also opens the IsShooting window that playercontroller reads to slow the body.
 */
#include "player/raycastfire.h"

#include <string_view>

#include "enemies/CheckCivilian.h"
#include "enemies/CivilianController.h"
#include "enemies/AIproperties.h"
#include "enemies/HitBox.h"
#include "enemies/MoveObject.h"
#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "player/BulletHit.h"
#include "player/Finalbullet.h"
#include "player/Poolmanager.h"
#include "player/SurfaceAlign.h"
#include "player/playercontroller.h"
#include "state/LayersAndTags.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

engine::Ref<raycastfire> raycastfire::_instance;
bool raycastfire::IsShooting = false;

namespace {
ENGINE_STATIC_FIELD(raycastfire, _instance);
ENGINE_STATIC_FIELD(raycastfire, IsShooting);

// Both rays reach this far whatever the rifle hands over: a sniper shot is
// never cut short by the gun's own range.
constexpr float kRayRange = 1000;
// Everything but what the player's rays pass through.
constexpr uint32_t kShotMask = ~layers::maskOf(layers::kUnhittable);
constexpr int kPoolSize = 10;
constexpr float kSquadShotForce = 50;
// The body walks rather than runs this long after a shot.
constexpr float kShootingHold = 1.5f;
// A balloon pays 200 to 399 coins.
constexpr int kBalloonCoinsMin = 200;
constexpr int kBalloonCoinsEnd = 400;

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kWhite{1, 1, 1, 1};

HitBox* squadHitBox(const GameObject& o) { return o.getComponent<HitBox>(); }

// Only an enemy soldier's part bleeds for the rifle and takes its damage.
bool onAITeam(const HitBox* box) { return box && box->IsAITeam; }

void fillPool(engine::World& world, const std::string& templateName, const char* what,
              std::vector<engine::Ref<GameObject>>& pool) {
    if (templateName.empty()) {
        engine::Log::warning("raycastfire: no {} template; shots on scenery leave none", what);
        return;
    }
    for (int i = 0; i < kPoolSize; ++i) {
        GameObject* made = world.instantiate(templateName, Vector3(0), engine::math::identity());
        if (!made) return;  // the template is missing; the error line says so once
        // Inactive is the mark of a free instance, which placeFromPool() looks for.
        made->setActive(false);
        pool.emplace_back(made);
    }
}

// The first object the pool has at rest, placed on the surface and woken.
void placeFromPool(const std::vector<engine::Ref<GameObject>>& pool, const engine::RaycastHit& at) {
    // While all instances are awake, or the pool is empty for want of a template, a new hit leaves
    // no mark instead of taking over an old one.
    for (const auto& o : pool) {
        if (!o || o->activeSelf()) continue;
        o->transform().setPositionAndRotation(at.point, upAlong(at.normal));
        o->setActive(true);
        return;
    }
}
}  // namespace

ENGINE_CLASS_TABLE(raycastfire, b.field("force", &raycastfire::force)
                                    .field("damage", &raycastfire::damage)
                                    .field("range", &raycastfire::range)
                                    .field("projectilecount", &raycastfire::projectilecount)
                                    .field("inaccuracy", &raycastfire::inaccuracy)
                                    .field("impactnormal", &raycastfire::impactnormal)
                                    .field("impactnormalparticle", &raycastfire::impactnormalparticle)
                                    .field("BloodPart2", &raycastfire::BloodPart2)
                                    .field("Cam", &raycastfire::Cam)
                                    .field("Allbulletshots", &raycastfire::Allbulletshots)
                                    .field("Allbulletimpactparticle", &raycastfire::Allbulletimpactparticle)
                                    .field("Damagevalue", &raycastfire::Damagevalue)
                                    .field("_UIcontrolref", &raycastfire::_UIcontrolref)
                                    .field("_playercontrollerref", &raycastfire::_playercontrollerref)
                                    .field("_layermask", &raycastfire::_layermask)
                                    .field("timeval", &raycastfire::timeval)
                                    .field("Maxtimeval", &raycastfire::Maxtimeval)
                                    .op("fire", &raycastfire::fire)
                                    .op("firebullet", &raycastfire::firebullet))

void raycastfire::onCreate() { _instance = this; }

void raycastfire::onFirstRun() {
    fillPool(world(), impactnormal, "decal", Allbulletshots);
    fillPool(world(), impactnormalparticle, "impact effect", Allbulletimpactparticle);
    if (playercontroller* body = playercontroller::Obj.get()) {
        // Copied once, so playercontroller::onCreate() must have set it by now, and a later change
        // of the body's value does not arrive here by itself.
        Damagevalue = body->Assignweapondamagevalue;
        _playercontrollerref = body;
    }
    if (UIcontrol::Obj) _UIcontrolref = UIcontrol::Obj;
    // Replaces whatever mask the field was given, for both rays.
    _layermask = kShotMask;
}

void raycastfire::onFrame() {
    centreRayFeedback();
    runShootingTimer();
}

UIcontrol* raycastfire::missionController() const {
    return _UIcontrolref ? _UIcontrolref.get() : UIcontrol::Obj.get();
}

// ---- shots --------------------------------------------------------------------------------

void raycastfire::fire() {
    for (int i = 0; i < projectilecount; ++i) firebullet();
    IsShooting = true;
    // The window has its own clock: a shot at 10 seconds sets timeval to 10 and Maxtimeval to
    // 11.5, and runShootingTimer() counts timeval up from there. Another shot inside the window
    // starts it afresh.
    timeval = static_cast<float>(world().time());
    Maxtimeval = timeval + kShootingHold;
}

void raycastfire::firebullet() {
    // Once the kill camera has begun the mission is decided; a stray shot
    // must not hurt or count anything more.
    playercontroller* body = _playercontrollerref ? _playercontrollerref.get() : playercontroller::Obj.get();
    if (body && body->Finalbulletnow) return;
    // The line of fire is this transform as it stands, so aim has to be applied to it before
    // fire() is called. The result goes into the member hit, which resolveHit() reads; a miss
    // returns first, so an earlier hit is not resolved again.
    const engine::Transform& t = transform();
    if (!engine::Physics::raycast(t.position(), t.forward(), kRayRange, _layermask, hit)) return;
    resolveHit();
}

void raycastfire::resolveHit() {
    // Two objects are in play: the collider's own decides head and layer, while the hit object,
    // which may be a different one, gets the messages and supplies the tag. The head and
    // body-layer cases return, so one bullet has one outcome.
    engine::Collider* collider = hit.collider.get();
    GameObject* hitObject = hit.gameObject.get();
    if (!collider || !hitObject) return;
    GameObject& colliderObject = collider->gameObject();

    // A head collider may sit on a layer-10 body: the head-shot wins.
    if (colliderObject.compareTag(tags::kHead)) {
        // The message climbs through the parents, so the script that handles it may sit above the
        // struck part. No damage figure goes with it.
        hitObject->sendMessageUpwards("CheckHeadShot");
        if (onAITeam(squadHitBox(*hitObject))) spawnBlood(hit);
        Finalbullet::Hitobj = hitObject;
        return;
    }
    if (colliderObject.layer() == layers::kEnemyBody) {
        // A helicopter gets a pooled impact effect in place of blood; both kinds then get the same
        // CheckHealth message.
        if (!hitObject->compareTag(tags::kHelicopter)) spawnBlood(hit);
        else placeHelicopterHit(hit);
        hitObject->sendMessageUpwards("CheckHealth");
        return;
    }

    // Exact tags: "HitBox" is a squad soldier, "Hitbox" a scripted character or civilian.
    const std::string& tag = hitObject->tag();
    UIcontrol* ui = missionController();
    if (tag == tags::kSquadHitBox) {
        spawnBlood(hit);
        hitSquadSoldier(*hitObject);
    } else if (tag == tags::kHitbox) {
        if (onAITeam(squadHitBox(*hitObject))) spawnBlood(hit);
        // The civilian's script is looked for on the topmost object, not on the struck part, and
        // is given the direction of the shot.
        GameObject& root = hitObject->transform().root().gameObject();
        if (root.compareTag(tags::kCivilian))
            if (CivilianController* civilian = root.getComponent<CivilianController>()) civilian->ApplDamage(transform().forward());
    } else if (tag == tags::kBonusPoint) {
        if (BulletHit* board = hitObject->getComponent<BulletHit>()) {
            board->OnBulletHit();
            if (ui) ui->BonusBoardSound();
        }
    } else if (tag == tags::kBalloon) {
        hitBalloon(*hitObject);
    } else if (tag == tags::kUntagged) {
        // Untagged scenery gets a decal and an impact effect at the same point, each from its own
        // pool.
        placeFromPool(Allbulletshots, hit);
        placeFromPool(Allbulletimpactparticle, hit);
    }
}

void raycastfire::hitSquadSoldier(GameObject& hitObject) {
    HitBox* box = squadHitBox(hitObject);
    // Teammates and parts without a HitBox leave here, so a stray hit on them changes neither the
    // kill camera's data nor the head-shot count.
    if (!onAITeam(box)) return;
    UIcontrol* ui = missionController();

    // Recorded before the damage: the kill that completes the mission starts
    // the kill camera from inside the damage, and the camera measures its
    // flight to this victim, not to the previous one.
    Finalbullet::Finalcharacterpos = hitObject.transform().root().position();
    Finalbullet::Finalcampos = transform().localPosition();
    Finalbullet::Finalcamrot = transform().localEulerAngles();
    Finalbullet::Hitobj = &hitObject;

    // The rename makes each neck box count one head-shot at most.
    if (hitObject.name() == "NeckHead") {
        if (ui && ui->Headshotobj) ui->Headshotobj->setActive(true);
        ++UIcontrol::Noofheadshots;
        hitObject.setName("NeckHeadshot");
    }
    ApplySquadDamage(*box);
}

void raycastfire::ApplySquadDamage(HitBox& box) {
    // The gun's value is doubled for squad soldiers: a Damagevalue of 25 arrives as 50.
    box.ApplyDamage(2.0f * static_cast<float>(Damagevalue), kSquadShotForce, transform().forward(),
                    engine::Ref<AIproperties>(), true);
}

void raycastfire::hitBalloon(GameObject& hitObject) {
    if (MoveObject* mover = hitObject.getComponent<MoveObject>()) {
        mover->ShowBalloonEffect();
        mover->Createballoon();
    }
    // The coins are paid whether or not the balloon could burst.
    const int coins = engine::Random::range(kBalloonCoinsMin, kBalloonCoinsEnd);
    UIcontrol* ui = missionController();
    if (ui) ui->ShowBonusCoins(coins);
    // Added before ShowBonusCoinsEarned(), so a display that reads the total there finds this
    // balloon included. The total grows even without a mission controller.
    UIcontrol::TotalBonusCoins += coins;
    if (ui) ui->ShowBonusCoinsEarned();
}

void raycastfire::spawnBlood(const engine::RaycastHit& at) const {
    // Blood is made anew for each hit rather than drawn from a pool; an empty template name turns
    // it off.
    if (BloodPart2.empty()) return;
    world().instantiate(BloodPart2, at.point, upAlong(at.normal));
}

void raycastfire::placeHelicopterHit(const engine::RaycastHit& at) const {
    Poolmanager* pool = Poolmanager::Obj.get();
    if (!pool) return;
    engine::Ref<GameObject> effect = pool->GetPoolobject(pool->GetEffectIndex(EffectType::Machinebullet));
    // With no effect to be had the hit still counts, since resolveHit() sends CheckHealth
    // afterwards.
    if (effect) effect->transform().setPositionAndRotation(at.point, upAlong(at.normal));
}

// ---- centre ray ------------------------------------------------------------------------------

void raycastfire::centreRayFeedback() {
    engine::Camera* cam = Cam.get();
    if (!cam) return;
    const engine::Transform& view = cam->transform();
    // Kept in Updatehit, apart from hit, so that this ray does not overwrite the result of a shot.
    if (!engine::Physics::raycast(view.position(), view.forward(), kRayRange, _layermask, Updatehit)) return;
    GameObject* o = Updatehit.gameObject.get();
    if (!o) return;
    UIcontrol* ui = missionController();

    if (o->compareTag(tags::kHitbox)) {
        if (CheckCivilian* civilian = o->getComponent<CheckCivilian>()) civilian->showNotToKillAI();
        return;
    }
    if (o->compareTag(tags::kSquadHitBox)) {
        HitBox* box = squadHitBox(*o);
        // In a kill-in-order mission the soldiers' own numbers are the label.
        if (box && !UIcontrol::isSerialAiTarget) {
            // One label at most: the not-to-kill mark goes before the timer when both flags are
            // set.
            if (UIcontrol::isAiNotToKill) box->showNotToKillAI();
            else if (UIcontrol::isKillAiWithinTime) box->ShowAiKillTimer();
        }
        // Red needs a living enemy; a teammate, a dead soldier or a missing box does not bring it
        // on.
        if (ui && ui->Crosshair && onAITeam(box) && !box->IsSoldierDead()) ui->Crosshair->colour = kRed;
        return;
    }
    if (ui) {
        ui->ShowAiRandomIndex(0);
        if (ui->Crosshair) ui->Crosshair->colour = kWhite;
    }
}

void raycastfire::runShootingTimer() {
    // A timeval of 0 means that no window is running, which is why it is put back to 0 when the
    // window closes.
    if (!IsShooting || timeval == 0) return;
    timeval += static_cast<float>(world().deltaTime());
    if (timeval > Maxtimeval) {
        IsShooting = false;
        timeval = 0;
    }
}
