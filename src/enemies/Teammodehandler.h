#pragma once
// Team mode's match controller: a timed team deathmatch between the player
// with his squad of allies and a squad of enemies, in one of the arenas of
// the level scene. Every death scores for the other side; the side that
// first reaches the kill target wins, or, when the clock runs out, the side
// with more kills. The team level picks the match settings from the
// designers' table of 25 levels, and a victory raises it.

#include <string>
#include <tuple>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"

class CreateAIplayer;
class UIcontrol;

// One row of the level table.
struct Teamodedetails {
    int Timervalue = 120;  // match length, seconds
    int AIplayerteamHealthvalue = 100;
    int PlayerteamHealthvalue = 100;
    int Teamtarget = 5;  // kills that win; 0 or less: the clock alone decides
    float Damagevaluetoplayer = 0;  // what each enemy shot that meets the player takes off him
    int Maxnumberofplayers = 0;     // the AI side's size, held to 3..6
};

template <>
struct engine::FieldTraits<Teamodedetails> : engine::RecordTraits<Teamodedetails, engine::FieldTraits<Teamodedetails>> {
    static constexpr const char* typeName = "team level";
    static constexpr auto members() {
        return std::tuple{recordMember("Timervalue", &Teamodedetails::Timervalue),
                          recordMember("AIplayerteamHealthvalue", &Teamodedetails::AIplayerteamHealthvalue),
                          recordMember("PlayerteamHealthvalue", &Teamodedetails::PlayerteamHealthvalue),
                          recordMember("Teamtarget", &Teamodedetails::Teamtarget),
                          recordMember("Damagevaluetoplayer", &Teamodedetails::Damagevaluetoplayer),
                          recordMember("Maxnumberofplayers", &Teamodedetails::Maxnumberofplayers)};
    }
};

class Teammodehandler : public engine::Component {
    ENGINE_COMPONENT(Teammodehandler, engine::Component)
public:
    // Team levels the table holds; a stored level is read within 1..kTeamLevels.
    static constexpr int kTeamLevels = 25;
    // Sides field 3 to 6 soldiers: the statistics page has six rows a side.
    static constexpr int kMinTeamSize = 3;
    static constexpr int kMaxTeamSize = 6;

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

    // The arenas; one is chosen at random per match.
    std::vector<engine::Ref<engine::GameObject>> Allteammodelevels;
    // Match settings per team level 1..25.
    std::vector<Teamodedetails> Teammodeleveldetails;
    // Soldiers on the AI side this match; the player's side fields one less
    // and the player himself.
    int Maxnoofplayers = 0;
    std::vector<std::string> Allusernames;
    // Where the dead come back; their markers are hidden at start.
    std::vector<engine::Ref<engine::GameObject>> Respawnpositions;
    // Team level - 1.
    int Levelnumber = 0;
    // The chosen arena's spawners of the player's side and of the AI side.
    std::vector<engine::Ref<CreateAIplayer>> Playerlist, Aiplayerlist;
    engine::Ref<UIcontrol> UIcontrlref;
    // Seconds left in the match.
    float Gametimervalue = 0;
    int min = 0;
    int sec = 0;

    void onCreate() override;
    void onFirstRun() override;
    void onLateFrame() override;

    // Ends the match when a side has reached the target or the clock has
    // run out, and writes both scores on the HUD.
    void CheckTeamstats();
    // A random entry of the names list, for a soldier just created; empty
    // when there is no match or no names.
    static std::string GetRandomname();
    // The position of a random respawn point; (0, 0, 0) when there is none.
    // The asker's position is not used.
    engine::Vector3 Getrandomspawnpositon(engine::Vector3 current);
    void Disableallplayers();
    void Showtimer();

    // The stored team level as a match plays it: within 1..kTeamLevels.
    static int StoredTeamLevel();

private:
    const Teamodedetails& rowOfLevel() const;
    void setUpArena(engine::GameObject& arena);
    void endMatch(bool victory);
};
