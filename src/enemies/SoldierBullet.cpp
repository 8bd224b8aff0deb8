/*
 * Decides what a soldier's bullet does to whatever it meets. Damage is settled on creation from
 * the career level and the game mode; OnHit then either sends a message to the player's object or
 * applies damage to a soldier's HitBox and places a pooled hit effect. SoldierGun::Shoot writes
 * the side, the shooter and `damage` after launching, so for its shots the soldier damage chosen
 * on creation does not last.
 */
#include "enemies/SoldierBullet.h"

#include "enemies/AIproperties.h"
#include "enemies/HitBox.h"
#include "menus/LevelselectionPage.h"
#include "menus/Menupage.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "player/Poolmanager.h"
#include "player/playercontroller.h"
#include "enemies/Teammodehandler.h"

namespace {
// The push a bullet gives the part it hits.
constexpr float kBulletPush = 10;
constexpr float kGentleDamage = 0.5f;
constexpr float kLevelNineDamage = 1.0f;
}  // namespace

ENGINE_CLASS_TABLE(SoldierBullet, b.field("Applydamagetoplayer", &SoldierBullet::Applydamagetoplayer)
                                      .field("IsAITeamFired", &SoldierBullet::IsAITeamFired)
                                      .field("_Shotbythisplayer", &SoldierBullet::_Shotbythisplayer)
                                      .field("_poolmanager", &SoldierBullet::_poolmanager)
                                      .field("currentHitEffect", &SoldierBullet::currentHitEffect)
                                      .field("currentMissEffect", &SoldierBullet::currentMissEffect)
                                      .field("Damagemethodname", &SoldierBullet::Damagemethodname))

std::optional<float> SoldierBullet::LevelDamage(int level) {
    switch (level) {
        case 1:
        case 2:
        case 3:
        case 6: return kGentleDamage;
        case 9: return kLevelNineDamage;
        // Empty means "leave the template's numbers alone", which a returned 0 could not express,
        // since that would be a bullet without damage.
        default: return std::nullopt;
    }
}

void SoldierBullet::onCreate() {
    if (!_poolmanager) _poolmanager = Poolmanager::Obj;
    // The level sets both values, and the team mode's figure must come after it to win: at level 9
    // outside solo mode, `damage` is 1 while the player's part is the handler's value.
    if (const std::optional<float> d = LevelDamage(LevelselectionPage::CurrentLevel)) damage = Applydamagetoplayer = *d;
    if (!Menupage::IsSolomode) Applydamagetoplayer = Teammodehandler::Applydamagevaluetoplayer;
}

void SoldierBullet::onDisable() {
    SquadBullet::onDisable();
    // The effect pool takes back only what is switched off.
    if (gameObject().activeSelf()) gameObject().setActive(false);
}

void SoldierBullet::OnHit(const engine::RaycastHit& hit) {
    engine::GameObject* struck = hit.gameObject.get();
    engine::Collider* collider = hit.collider.get();
    if (!struck || !collider) return;

    // The player is tested first and ends the hit, so neither the HitBox rules nor the pooled
    // effect below apply to him.
    if (engine::GameObject* player = playercontroller::PlayerObjectOf(*struck)) {
        player->sendMessage(Damagemethodname, engine::Value(double(Applydamagetoplayer)));
        return;
    }

    HitBox* box = collider->gameObject().getComponent<HitBox>();
    // The part that was struck takes precedence; the hit's own object is searched only when the
    // collider's object carries no HitBox.
    if (!box) box = struck->getComponent<HitBox>();
    if (!box || !box->gameObject().compareTag(kFriendlyTag)) return;
    // No friendly fire.
    if (box->IsAITeam == IsAITeamFired || box->IsSoldierDead()) return;
    box->ApplyDamage(damage, kBulletPush, transform().forward(), _Shotbythisplayer, false);
    if (Poolmanager* pool = _poolmanager.get()) {
        engine::Ref<engine::GameObject> effect = pool->GetPoolobject(pool->GetEffectIndex(EffectType::hiteffect));
        if (effect) effect->transform().setPositionAndRotation(hit.point, transform().rotation());
        // When the pool hands out nothing, this clears the reference, so it does not keep pointing
        // at an earlier hit's effect.
        currentHitEffect = effect;
    }
}
