#include "enemies/SoldierGun.h"

#include "enemies/AIproperties.h"
#include "player/Poolmanager.h"

ENGINE_CLASS_TABLE(SoldierGun, b.field("_Poolmanager", &SoldierGun::_Poolmanager)
                                   .field("Bullettypevalue", &SoldierGun::Bullettypevalue)
                                   .field("_AIpropertiesref", &SoldierGun::_AIpropertiesref)
                                   .field("Playerdamageval", &SoldierGun::Playerdamageval)
                                   .field("IsAITeam", &SoldierGun::IsAITeam)
                                   .field("Applydamagevalue", &SoldierGun::Applydamagevalue))

void SoldierGun::onFirstRun() { SquadGun::onFirstRun(); }
void SoldierGun::Shoot(const engine::Vector3& origin, const engine::Vector3& direction) { SquadGun::Shoot(origin, direction); }
engine::SquadBullet* SoldierGun::TakeBullet() { return SquadGun::TakeBullet(); }
engine::SquadGrenade* SoldierGun::TakeGrenade() { return SquadGun::TakeGrenade(); }
bool SoldierGun::MayThrowGrenade() { return SquadGun::MayThrowGrenade(); }
void SoldierGun::OnVolley(bool started) { SquadGun::OnVolley(started); }
