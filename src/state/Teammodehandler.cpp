/*
 * Gives the team-mode statics their starting values and registers each under a "Teammodehandler."
 * name, so code that looks statics up by name reaches the same storage. Being static, the values
 * belong to no single component and keep what was last written when a scene changes, until
 * something assigns them again.
 */
#include "state/Teammodehandler.h"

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
// The registrations bind to the variables above and stand after them because statics in one source
// file are initialized in order.
engine::StaticField<std::string> regLevel("Teammodehandler.Storeteammodelevel", Teammodehandler::Storeteammodelevel);
engine::StaticField<engine::Ref<Teammodehandler>> regObj("Teammodehandler.Obj", Teammodehandler::Obj);
engine::StaticField<int> regTeammodelevelnumber("Teammodehandler.Teammodelevelnumber", Teammodehandler::Teammodelevelnumber);
engine::StaticField<int> regAIteamhealthvalue("Teammodehandler.AIteamhealthvalue", Teammodehandler::AIteamhealthvalue);
engine::StaticField<int> regPlayerteamhealthvalue("Teammodehandler.Playerteamhealthvalue", Teammodehandler::Playerteamhealthvalue);
engine::StaticField<float> regApplydamagevaluetoplayer("Teammodehandler.Applydamagevaluetoplayer", Teammodehandler::Applydamagevaluetoplayer);
engine::StaticField<int> regAIteammemberskilled("Teammodehandler.AIteammemberskilled", Teammodehandler::AIteammemberskilled);
engine::StaticField<int> regPlayerteammemberskilled("Teammodehandler.Playerteammemberskilled", Teammodehandler::Playerteammemberskilled);
engine::StaticField<int> regTeamtargetvalue("Teammodehandler.Teamtargetvalue", Teammodehandler::Teamtargetvalue);
engine::StaticField<bool> regStopchecking("Teammodehandler.Stopchecking", Teammodehandler::Stopchecking);
}

// No per-object fields or operations are listed; the cast marks the builder parameter as
// deliberately unused.
ENGINE_CLASS_TABLE(Teammodehandler, (void)b)
