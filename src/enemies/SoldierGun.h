#pragma once
// The package's gun with the game's shot: each shot first casts a straight
// ray from the muzzle and hurts the player only if it meets him, then fires
// a bullet from the game's effect pool; grenades only where the level
// allows them.

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/squad/SquadGun.h"

class AIproperties;
class Poolmanager;

class SoldierGun : public engine::SquadGun {
    ENGINE_COMPONENT(SoldierGun, engine::SquadGun)
public:
    engine::Ref<Poolmanager> _Poolmanager;
    // The effect pool's type of its bullet.
    int Bullettypevalue = 0;
    engine::Ref<AIproperties> _AIpropertiesref;
    // Damage to the player by level band: 1-2, 3-4, 5-6, 7 on.
    std::vector<float> Playerdamageval{1, 2, 3, 4};
    bool IsAITeam = true;
    float Applydamagevalue = 5;

    void onFirstRun() override;

    // What one shot takes off the player.
    float playerDamage() const { return playerDamage_; }
    // The band of `Playerdamageval` a career level falls in.
    static int PlayerDamageBand(int level);
    // Grenades are part of the career's later levels only (not level 14).
    static bool GrenadesAllowedAt(bool careerMode, int level);

protected:
    void Shoot(const engine::Vector3& origin, const engine::Vector3& direction) override;
    engine::SquadBullet* TakeBullet() override;
    engine::SquadGrenade* TakeGrenade() override;
    bool MayThrowGrenade() override;
    void OnVolley(bool started) override;

private:
    void shootAtPlayer(const engine::Vector3& origin, const engine::Vector3& direction);
    void showMuzzleFlash();

    float playerDamage_ = 0;
    // A bullet type the pool does not know fires this one again.
    engine::Ref<engine::SquadBullet> previousBullet_;
};
