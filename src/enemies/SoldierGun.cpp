#include "enemies/SoldierGun.h"

#include "enemies/AIproperties.h"
#include "enemies/SoldierBullet.h"
#include "menus/LevelselectionPage.h"
#include "menus/Menupage.h"
#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/squad/SquadGrenade.h"
#include "platform/squad/SquadRay.h"
#include "player/Poolmanager.h"
#include "player/playercontroller.h"
#include "enemies/Teammodehandler.h"

namespace {
// The shot's ray reaches as far as a sniper sees.
constexpr float kShotRayRange = 1000;
// What a soldier's bullet takes off another soldier, whatever the template says.
constexpr float kBulletDamage = 5;
// The career level from which soldiers throw grenades, and the one that is
// kept free of them.
constexpr int kFirstGrenadeLevel = 10;
constexpr int kLevelWithoutGrenades = 14;

// A pooled object whose template lacks the component it is taken for: it
// goes back to the pool at once, and the designer hears of it once.
template <class T>
T* pooled(Poolmanager& pool, EffectType type, const char* what, bool& warned) {
    engine::Ref<engine::GameObject> o = pool.GetPoolobject(pool.GetEffectIndex(type));
    if (!o) return nullptr;
    if (T* t = o->getComponent<T>()) return t;
    if (!warned) engine::Log::warning("effect pool: \"{}\" has no {}; no {} is fired", o->name(), what, what);
    warned = true;
    o->setActive(false);
    return nullptr;
}
}  // namespace

ENGINE_CLASS_TABLE(SoldierGun, b.field("_Poolmanager", &SoldierGun::_Poolmanager)
                                   .field("Bullettypevalue", &SoldierGun::Bullettypevalue)
                                   .field("_AIpropertiesref", &SoldierGun::_AIpropertiesref)
                                   .field("Playerdamageval", &SoldierGun::Playerdamageval)
                                   .field("IsAITeam", &SoldierGun::IsAITeam)
                                   .field("Applydamagevalue", &SoldierGun::Applydamagevalue))

int SoldierGun::PlayerDamageBand(int level) {
    if (level <= 2) return 0;
    if (level <= 4) return 1;
    if (level <= 6) return 2;
    return 3;
}

bool SoldierGun::GrenadesAllowedAt(bool careerMode, int level) {
    return careerMode && level >= kFirstGrenadeLevel && level != kLevelWithoutGrenades;
}

void SoldierGun::onFirstRun() {
    SquadGun::onFirstRun();
    if (!_Poolmanager) _Poolmanager = Poolmanager::Obj;
    // Grenades and bullets name the soldier, so a kill is scored to him.
    if (!shooter && _AIpropertiesref) shooter = engine::Ref<engine::Component>(_AIpropertiesref);

    const int level = LevelselectionPage::CurrentLevel;
    const int band = PlayerDamageBand(level);
    if (band < int(Playerdamageval.size())) {
        playerDamage_ = Playerdamageval[size_t(band)];
    } else {
        // A short table is the scene's slip: the soldier still fights, with
        // the last band it has.
        playerDamage_ = Playerdamageval.empty() ? 0 : Playerdamageval.back();
        engine::Log::warning("squad gun on \"{}\": no player damage for level {} (band {} of {}); {} it is",
                             gameObject().name(), level, band, Playerdamageval.size(), playerDamage_);
    }
    Applydamagevalue = kBulletDamage;
    if (!Menupage::IsSolomode) playerDamage_ = Teammodehandler::Applydamagevaluetoplayer;
}

void SoldierGun::Shoot(const engine::Vector3& origin, const engine::Vector3& direction) {
    shootAtPlayer(origin, direction);
    if (engine::SquadBullet* bullet = TakeBullet()) {
        Launch(*bullet, origin, direction);
        bullet->damage = Applydamagevalue;
        if (auto* own = dynamic_cast<SoldierBullet*>(bullet)) {
            own->IsAITeamFired = IsAITeam;
            own->_Shotbythisplayer = _AIpropertiesref;
        }
        previousBullet_ = bullet;
    }
    showMuzzleFlash();
}

// The player is hurt by this ray alone, never by the bullet that follows:
// what reaches him is decided at the trigger, so a wall between them
// always saves him and a hit never counts twice. It meets every layer: the
// player's own is not on the squad mask.
void SoldierGun::shootAtPlayer(const engine::Vector3& origin, const engine::Vector3& direction) {
    engine::RaycastHit hit;
    if (!engine::raycastPastOwnBody(engine::PhysicsWorld::of(world()), origin, engine::math::normalized(direction),
                                    kShotRayRange, engine::Physics::kAllLayers, &transform().root().gameObject(), hit))
        return;
    engine::GameObject* struck = hit.gameObject.get();
    engine::GameObject* player = struck ? playercontroller::PlayerObjectOf(*struck) : nullptr;
    if (playercontroller* body = player ? player->getComponent<playercontroller>() : nullptr)
        body->DamagePlayer(playerDamage_);
}

void SoldierGun::showMuzzleFlash() {
    Poolmanager* pool = _Poolmanager.get();
    if (!pool) return;
    engine::Ref<engine::GameObject> flash = pool->GetPoolobject(pool->GetEffectIndex(EffectType::muzzleeffect));
    if (!flash) return;
    const engine::Transform& at = muzzle ? muzzle->transform() : transform();
    flash->transform().setPositionAndRotation(at.position(), at.rotation());
}

engine::SquadBullet* SoldierGun::TakeBullet() {
    Poolmanager* pool = _Poolmanager.get();
    // A scene without the effect pool (a test range) uses the package's own.
    if (!pool) return SquadGun::TakeBullet();
    if (Bullettypevalue < int(EffectType::Riflebullets) || Bullettypevalue > int(EffectType::sniper))
        return previousBullet_.get();
    static bool warned = false;
    return pooled<engine::SquadBullet>(*pool, EffectType(Bullettypevalue), "bullet", warned);
}

engine::SquadGrenade* SoldierGun::TakeGrenade() {
    Poolmanager* pool = _Poolmanager.get();
    if (!pool) return SquadGun::TakeGrenade();
    const AIproperties* soldier = _AIpropertiesref.get();
    const bool second = soldier && soldier->_currentgranade == Granadetype::Granade2;
    static bool warned = false;
    return pooled<engine::SquadGrenade>(*pool, second ? EffectType::granade2 : EffectType::granade1, "grenade", warned);
}

bool SoldierGun::MayThrowGrenade() {
    return SquadGun::MayThrowGrenade() && GrenadesAllowedAt(UIcontrol::isCareerMode, LevelselectionPage::CurrentLevel);
}

void SoldierGun::OnVolley(bool started) {
    const AIproperties* soldier = _AIpropertiesref.get();
    if (soldier && soldier->Guneffects) soldier->Guneffects->setActive(started);
}
