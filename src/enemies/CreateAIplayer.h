#pragma once
// A spawn point of squad soldiers: when it comes alive it creates its
// soldier from a template, gives it the level's health, its tactics and its
// team, and counts it into the mission's target.

#include <array>
#include <string_view>

#include "platform/core/ClassInfo.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"

class AIproperties;

enum class AItype : int { Followplayer = 0, Tacticalplayer = 1 };
enum class PlayerTeam : int { AIplayerTeam = 0, PlayerTeam = 1 };

template <>
struct engine::EnumNames<AItype> {
    static constexpr std::array<std::string_view, 2> names{"Followplayer", "Tacticalplayer"};
};
template <>
struct engine::EnumNames<PlayerTeam> {
    static constexpr std::array<std::string_view, 2> names{"AIplayerTeam", "PlayerTeam"};
};

class CreateAIplayer : public engine::Component {
    ENGINE_COMPONENT(CreateAIplayer, engine::Component)
public:
    int AIplayerIndexvalue = 1;
    int Healthvalue = 100;
    // Patrol point (solo) or key point (team match); may be absent.
    engine::Ref<engine::GameObject> Patrolingnode;
    // The soldier's notice distance, which the package takes as squared.
    float LineOfSight = 10000;
    AItype Currentplayertype = AItype::Followplayer;
    PlayerTeam _Currentplayerteamtype = PlayerTeam::AIplayerTeam;
    engine::Ref<engine::GameObject> obj;

    void onCreate() override;

private:
    // The soldier's properties, or null when it was not made or carries none.
    AIproperties* createSolo();
    AIproperties* createForTeamMatch();
    void pickSoloHealth();
};
