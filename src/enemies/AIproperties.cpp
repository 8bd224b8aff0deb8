#include "enemies/AIproperties.h"

#include "enemies/CheckMapobject.h"
#include "enemies/SoldierGun.h"
#include "enemies/SoldierHealth.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/squad/Squad.h"

ENGINE_CLASS_TABLE(AIproperties, b.field("_Currentbullettype", &AIproperties::_Currentbullettype)
                                     .field("_currentgranade", &AIproperties::_currentgranade)
                                     .field("AIanim", &AIproperties::AIanim)
                                     .field("_Basescriptref", &AIproperties::_Basescriptref)
                                     .field("_Rotatetoaimref", &AIproperties::_Rotatetoaimref)
                                     .field("_Soundscriptref", &AIproperties::_Soundscriptref)
                                     .field("_Coverfinderref", &AIproperties::_Coverfinderref)
                                     .field("_Gunscript", &AIproperties::_Gunscript)
                                     .field("_Animationscriptref", &AIproperties::_Animationscriptref)
                                     .field("_Targetscriptref", &AIproperties::_Targetscriptref)
                                     .field("_Healthscriptref", &AIproperties::_Healthscriptref)
                                     .field("Guneffects", &AIproperties::Guneffects)
                                     .field("AIteamtype", &AIproperties::AIteamtype)
                                     .field("initalpos", &AIproperties::initalpos)
                                     .field("Currentagent", &AIproperties::Currentagent)
                                     .field("Damagevalue", &AIproperties::Damagevalue)
                                     .field("pos", &AIproperties::pos)
                                     .field("Noofenemieskilledbyme", &AIproperties::Noofenemieskilledbyme)
                                     .field("Nooftimesdied", &AIproperties::Nooftimesdied)
                                     .field("Thischeckmapbj", &AIproperties::Thischeckmapbj)
                                     .field("Initialhealthvalue", &AIproperties::Initialhealthvalue))

void AIproperties::onCreate() {}
void AIproperties::onFirstRun() {}
