#pragma once
// The package's bullet with the game's rules: it tells the player's body
// it was hit, spares soldiers of its own side and takes the level's damage.
// It lives in the effect pool, so it goes back there by switching its object
// off once it has met something or flown its range.

#include <optional>
#include <string>

#include "platform/core/ClassInfo.h"
#include "platform/squad/SquadBullet.h"

class AIproperties;
class Poolmanager;

class SoldierBullet : public engine::SquadBullet {
    ENGINE_COMPONENT(SoldierBullet, engine::SquadBullet)
public:
    // The soldiers' parts carry it: a bullet gives damage only to what does.
    static constexpr const char* kFriendlyTag = "HitBox";
    // The template's message to the player's object. Nothing on the
    // player's body answers it: a soldier's shot hurts the player through
    // its gun's clear ray only, and a bullet arriving as well must not hurt
    // him a second time. A template that wants the bullet to hurt names an
    // operation of the body here.
    static constexpr const char* kDefaultDamagemethodname = "OnSquadBulletHit";

    float Applydamagetoplayer = 1;
    bool IsAITeamFired = true;
    engine::Ref<AIproperties> _Shotbythisplayer;
    engine::Ref<Poolmanager> _poolmanager;
    engine::Ref<engine::GameObject> currentHitEffect;
    engine::Ref<engine::GameObject> currentMissEffect;
    // The message sent to the player's object with the damage.
    std::string Damagemethodname = kDefaultDamagemethodname;

    // The damage a career level gives its bullets (and the player's part of
    // it): the first levels and 6 are gentler, 9 a little; other levels keep
    // the template's values.
    static std::optional<float> LevelDamage(int level);

    void onCreate() override;
    void onDisable() override;

protected:
    void OnHit(const engine::RaycastHit& hit) override;
};
