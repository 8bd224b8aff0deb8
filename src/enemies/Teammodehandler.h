#pragma once
// Team mode's controller. For now it holds the key of the team-mode level
// and the match's shared statics; the match itself joins it later.

#include <string>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class Teammodehandler : public engine::Component {
    ENGINE_COMPONENT(Teammodehandler, engine::Component)
public:
    static std::string Storeteammodelevel;
    static engine::Ref<Teammodehandler> Obj;
    static int Teammodelevelnumber;
    static int AIteamhealthvalue;
    static int Playerteamhealthvalue;
    static float Applydamagevaluetoplayer;
    // Deaths on the AI side: the player team's score.
    static int AIteammemberskilled;
    // Deaths on the player side, the player's own included: the AI team's score.
    static int Playerteammemberskilled;
    // Kills that win; 0 or less means no target, time only.
    static int Teamtargetvalue;
    // The match is over.
    static bool Stopchecking;
};
