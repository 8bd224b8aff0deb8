#include "enemies/Teammodehandler.h"

#include "platform/core/StaticRegistry.h"

std::string Teammodehandler::Storeteammodelevel = "Storeteammodelevel";
engine::Ref<Teammodehandler> Teammodehandler::Obj;
int Teammodehandler::Teammodelevelnumber = 0;
int Teammodehandler::AIteamhealthvalue = 0;
int Teammodehandler::Playerteamhealthvalue = 0;
float Teammodehandler::Applydamagevaluetoplayer = 0;
int Teammodehandler::AIteammemberskilled = 0;
int Teammodehandler::Playerteammemberskilled = 0;
int Teammodehandler::Teamtargetvalue = 0;
bool Teammodehandler::Stopchecking = false;

namespace {
ENGINE_STATIC_FIELD(Teammodehandler, Storeteammodelevel);
ENGINE_STATIC_FIELD(Teammodehandler, Obj);
ENGINE_STATIC_FIELD(Teammodehandler, Teammodelevelnumber);
ENGINE_STATIC_FIELD(Teammodehandler, AIteamhealthvalue);
ENGINE_STATIC_FIELD(Teammodehandler, Playerteamhealthvalue);
ENGINE_STATIC_FIELD(Teammodehandler, Applydamagevaluetoplayer);
ENGINE_STATIC_FIELD(Teammodehandler, AIteammemberskilled);
ENGINE_STATIC_FIELD(Teammodehandler, Playerteammemberskilled);
ENGINE_STATIC_FIELD(Teammodehandler, Teamtargetvalue);
ENGINE_STATIC_FIELD(Teammodehandler, Stopchecking);
}

ENGINE_CLASS_TABLE(Teammodehandler, (void)b)
