#include "enemies/SoldierHealth.h"

#include "platform/render/TextMesh.h"
#include "state/Teammodehandler.h"

ENGINE_CLASS_TABLE(SoldierHealth, b.field("CheckIsAIteam", &SoldierHealth::CheckIsAIteam)
                                      .field("Initialhealthvalue", &SoldierHealth::Initialhealthvalue)
                                      .field("AiNumberCount", &SoldierHealth::AiNumberCount)
                                      .field("AiRandomNumber", &SoldierHealth::AiRandomNumber)
                                      .field("AiKillTimer", &SoldierHealth::AiKillTimer)
                                      .field("Killtimer", &SoldierHealth::Killtimer)
                                      .field("isHitBullet", &SoldierHealth::isHitBullet)
                                      .field("isHelpAi", &SoldierHealth::isHelpAi)
                                      .field("_temamodehandlerref", &SoldierHealth::_temamodehandlerref)
                                      .field("Isdead", &SoldierHealth::Isdead))

void SoldierHealth::onCreate() { SquadHealth::onCreate(); }
void SoldierHealth::onFirstRun() {}
void SoldierHealth::onFrame() { SquadHealth::onFrame(); }
void SoldierHealth::Damage(float damage, bool Isshot, engine::Ref<engine::Component> shotbyplayer, bool Isshotbyplayer) {
    SquadHealth::Damage(damage, Isshot, shotbyplayer, Isshotbyplayer);
}
