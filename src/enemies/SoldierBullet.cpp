#include "enemies/SoldierBullet.h"

#include "enemies/AIproperties.h"
#include "platform/physics/Collision.h"
#include "player/Poolmanager.h"

ENGINE_CLASS_TABLE(SoldierBullet, b.field("Applydamagetoplayer", &SoldierBullet::Applydamagetoplayer)
                                      .field("IsAITeamFired", &SoldierBullet::IsAITeamFired)
                                      .field("_Shotbythisplayer", &SoldierBullet::_Shotbythisplayer)
                                      .field("_poolmanager", &SoldierBullet::_poolmanager)
                                      .field("currentHitEffect", &SoldierBullet::currentHitEffect)
                                      .field("currentMissEffect", &SoldierBullet::currentMissEffect)
                                      .field("Damagemethodname", &SoldierBullet::Damagemethodname))

void SoldierBullet::onCreate() {}
void SoldierBullet::OnHit(const engine::RaycastHit& hit) { SquadBullet::OnHit(hit); }
