/*
 * Runs a timed team match from set-up to result. onCreate reads the stored team level, copies that
 * level's settings into the statics and switches on one random arena with its spawners.
 * onLateFrame counts the clock down, and CheckTeamstats weighs the two death counters against the
 * target and the clock, ending the match through Disableallplayers and endMatch. The counters are
 * static and nothing here raises them, so deaths have to be added from outside. Stopchecking,
 * static as well, is cleared in onCreate and set once a result is given.
 */
#include "enemies/Teammodehandler.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "enemies/CreateAIplayer.h"
#include "menus/Menupage.h"
#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/core/Transform.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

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
// A spawner names its soldier through it.
ENGINE_STATIC_OPERATION(Teammodehandler, GetRandomname);

// The clock shows once the target pop-up has had its moment.
constexpr double kShowTimerDelay = 1;

void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->setText(value);
}
}  // namespace

ENGINE_CLASS_TABLE(Teammodehandler, b.field("Allteammodelevels", &Teammodehandler::Allteammodelevels)
                                        .field("Teammodeleveldetails", &Teammodehandler::Teammodeleveldetails)
                                        .field("Maxnoofplayers", &Teammodehandler::Maxnoofplayers)
                                        .field("Allusernames", &Teammodehandler::Allusernames)
                                        .field("Respawnpositions", &Teammodehandler::Respawnpositions)
                                        .field("Levelnumber", &Teammodehandler::Levelnumber)
                                        .field("Playerlist", &Teammodehandler::Playerlist)
                                        .field("Aiplayerlist", &Teammodehandler::Aiplayerlist)
                                        .field("UIcontrlref", &Teammodehandler::UIcontrlref)
                                        .field("Gametimervalue", &Teammodehandler::Gametimervalue)
                                        .field("min", &Teammodehandler::min)
                                        .field("sec", &Teammodehandler::sec)
                                        .op("CheckTeamstats", &Teammodehandler::CheckTeamstats)
                                        .op("Getrandomspawnpositon", &Teammodehandler::Getrandomspawnpositon)
                                        .op("Disableallplayers", &Teammodehandler::Disableallplayers)
                                        .op("Showtimer", &Teammodehandler::Showtimer))

int Teammodehandler::StoredTeamLevel() { return std::clamp(engine::Prefs::getInt(Storeteammodelevel), 1, kTeamLevels); }

// ---- the match's set-up ----------------------------------------------------------------

void Teammodehandler::onCreate() {
    // Cleared ahead of the solo return, since a static would otherwise keep the value the last
    // match left in it.
    Stopchecking = false;
    if (Menupage::IsSolomode) {
        // In solo play the object goes off before Obj is set or an arena is touched.
        gameObject().setActive(false);
        return;
    }
    Obj = this;
    // A stored 0 plays as level 1 and a stored 26 as level 25.
    Teammodelevelnumber = StoredTeamLevel();
    // All arenas go off first, so only the one chosen below ends up on and its spawners can be
    // sorted while it is still inactive.
    for (const auto& arena : Allteammodelevels)
        if (arena) arena->setActive(false);
    // Both counters are static and would carry the last match's score into this one.
    Playerteammemberskilled = AIteammemberskilled = 0;

    // Level 1 reads row 0, level 25 reads row 24.
    Levelnumber = Teammodelevelnumber - 1;
    // The settings must be in the statics before setUpArena switches the arena on, because the
    // soldiers are created at that point.
    const Teamodedetails& row = rowOfLevel();
    Teamtargetvalue = row.Teamtarget;
    Gametimervalue = float(row.Timervalue);
    AIteamhealthvalue = row.AIplayerteamHealthvalue;
    Playerteamhealthvalue = row.PlayerteamHealthvalue;
    Applydamagevaluetoplayer = row.Damagevaluetoplayer;
    Maxnoofplayers = row.Maxnumberofplayers;

    // Empty entries are dropped, so the random index below can only land on an arena that exists.
    std::vector<engine::GameObject*> arenas;
    for (const auto& arena : Allteammodelevels)
        if (arena) arenas.push_back(arena.get());
    // The team size is held to what a side can field even without an arena,
    // so the target pop-up tells the truth about the match.
    Maxnoofplayers = std::clamp(Maxnoofplayers, kMinTeamSize, kMaxTeamSize);
    if (arenas.empty()) {
        engine::Log::error("Teammodehandler: no arena to play team level {} in", Teammodelevelnumber);
        return;
    }
    // This relies on range leaving out its upper bound: with 3 arenas the index has to be 0, 1 or
    // 2.
    setUpArena(*arenas[size_t(engine::Random::range(0, int(arenas.size())))]);
}

// Returns a reference, which is why the fallback row is a static: it outlives the call just as the
// table's rows do. The fallback's team size of 0 is raised to 3 by the clamp in onCreate.
const Teamodedetails& Teammodehandler::rowOfLevel() const {
    static const Teamodedetails kDefaults;
    if (Levelnumber >= 0 && size_t(Levelnumber) < Teammodeleveldetails.size())
        return Teammodeleveldetails[size_t(Levelnumber)];
    // A short table is bad scene data; the row's own defaults still make a match.
    engine::Log::error("Teammodehandler: no settings for team level {} ({} rows)", Teammodelevelnumber,
                       Teammodeleveldetails.size());
    return kDefaults;
}

// Sorts the arena's spawners into the two sides with each one switched off, then turns on as many
// as the match needs from the front of each list. The arena itself comes on last, so spawners left
// over never get to create a soldier here.
void Teammodehandler::setUpArena(engine::GameObject& arena) {
    Playerlist.clear();
    Aiplayerlist.clear();
    for (CreateAIplayer* spawner : arena.getComponentsInChildren<CreateAIplayer>(true)) {
        spawner->gameObject().setActive(false);
        (spawner->_Currentplayerteamtype == PlayerTeam::PlayerTeam ? Playerlist : Aiplayerlist).push_back(spawner);
    }
    // The player is the last member of his team, so both sides field Maxnoofplayers.
    auto field = [&](const std::vector<engine::Ref<CreateAIplayer>>& side, int wanted, const char* which) {
        // A shortage is only logged. The loop below stops at the end of the list, and that side
        // plays with fewer soldiers.
        if (size_t(wanted) > side.size())
            engine::Log::error("Teammodehandler: {} has {} {} spawners, the match needs {}", arena.name(), side.size(),
                               which, wanted);
        for (size_t i = 0; i < side.size() && i < size_t(wanted); ++i) side[i]->gameObject().setActive(true);
    };
    // With Maxnoofplayers at 4, four AI spawners come on and three on the player's side.
    field(Aiplayerlist, Maxnoofplayers, "AI-side");
    field(Playerlist, Maxnoofplayers - 1, "player-side");

    for (const auto& point : Respawnpositions)
        if (point)
            if (auto* mesh = point->getComponent<engine::MeshRenderer>()) mesh->setEnabled(false);
    // The active spawners create their soldiers now.
    arena.setActive(true);
}

void Teammodehandler::onFirstRun() {
    UIcontrol* ui = UIcontrol::Obj.get();
    // With no HUD there is nothing to show the clock on, so Showtimer is not scheduled.
    if (!ui) return;
    UIcontrlref = ui;
    invoke("Showtimer", kShowTimerDelay);
}

// ---- the clock -----------------------------------------------------------------------------

void Teammodehandler::onLateFrame() {
    UIcontrol* ui = UIcontrlref.get();
    // The clock stands still once the match is over, while the resume page is open, or when there
    // is no HUD.
    if (Stopchecking || !ui || ui->Isresumepageopened) return;
    // Tested before the countdown, so the frame that crosses zero still writes 00:00 and the
    // result follows on a later frame.
    if (Gametimervalue < 0) {
        CheckTeamstats();
        return;
    }
    Gametimervalue -= float(world().deltaTime());
    // The last frame takes the clock just below zero; it reads 00:00 then.
    const int left = std::max(0, int(std::ceil(Gametimervalue)));
    // The rounding up makes 119.2 seconds left read as 120, shown as 02:00, and keeps 00:01 on
    // screen until the last second is used up.
    min = left / 60;
    sec = left % 60;
    setText(ui->TimerTxt, fmt::format("{:02}:{:02}", min, sec));
}

void Teammodehandler::Showtimer() {
    if (UIcontrol* ui = UIcontrlref.get()) {
        if (ui->TimerSet) ui->TimerSet->setActive(true);
        if (ui->TimerTxt) ui->TimerTxt->gameObject().setActive(true);
    }
    // Fills in the scores along with the clock, for example 0 / 5 when nobody has died yet and the
    // target is 5.
    CheckTeamstats();
}

// ---- the score -------------------------------------------------------------------------------

void Teammodehandler::CheckTeamstats() {
    // Once a result is out the scores freeze and endMatch cannot run again, which would raise the
    // stored level a second time.
    if (Stopchecking) return;
    UIcontrol* ui = UIcontrol::Obj.get();
    // The names look crossed because each side scores by the other side's deaths.
    const int ours = AIteammemberskilled;
    const int theirs = Playerteammemberskilled;
    const int target = Teamtargetvalue;
    // Without a target the clock alone ends the match, and the HUD shows bare counts instead of "3
    // / 5".
    if (target <= 0) {
        if (Gametimervalue <= 0) {
            Disableallplayers();
            endMatch(ours > theirs);  // a tie is no victory
            Stopchecking = true;
        }
        if (ui) {
            setText(ui->TeamAkillscounttext, std::to_string(ours));
            setText(ui->TeamBkillscountext, std::to_string(theirs));
        }
        return;
    }

    // The AI side is tested first, so if both sides stand at the target the player loses: 5 to 5
    // with a target of 5 is a defeat.
    if (theirs >= target) {
        Disableallplayers();
        endMatch(false);
        Stopchecking = true;
        engine::Log::info("Exists ...0000 {} {}", ours, theirs);
    } else if (ours >= target) {
        Disableallplayers();
        endMatch(true);
        engine::Log::info("Exists ...11111 {} {}", ours, theirs);
        Stopchecking = true;
    } else if (Gametimervalue <= 0) {
        Disableallplayers();
        // A tie at time-up is a defeat here too: 3 against 3 gives false.
        const bool victory = ours > theirs;
        endMatch(victory);
        if (victory) engine::Log::info("Exists ...222222");
        else engine::Log::info("Exists ...333333333");
        Stopchecking = true;
    }
    // Reached after a result as well, so the HUD keeps the final score.
    if (ui) {
        setText(ui->TeamAkillscounttext, fmt::format("{} / {}", ours, target));
        setText(ui->TeamBkillscountext, fmt::format("{} / {}", theirs, target));
    }
}

// Only a victory changes the stored level, and it does so even when there is no HUD to show the
// page.
void Teammodehandler::endMatch(bool victory) {
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!victory) {
        if (ui) ui->Showteamdefeatpage();
        return;
    }
    if (ui) ui->Showteamvictorypage();
    // The level just won was played at least at level 1, whatever the save
    // held: a first win moves on to level 2 rather than storing the 1 it
    // was read as. No upper bound is stored; reading holds it to 25.
    const int stored = std::max(engine::Prefs::getInt(Storeteammodelevel), 1);
    // The test keeps the addition from overflowing at the largest int. Winning level 25 stores 26,
    // which StoredTeamLevel still reads as 25.
    if (stored < INT32_MAX) engine::Prefs::setInt(Storeteammodelevel, stored + 1);
}

// Works from the HUD's list of agents, so without a HUD nobody is switched off.
void Teammodehandler::Disableallplayers() {
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui) return;
    for (const auto& agent : ui->AllAIagents)
        if (agent) agent->gameObject().setActive(false);
}

// ---- names and respawn points ------------------------------------------------------------

std::string Teammodehandler::GetRandomname() {
    // Being static, it reaches the names through Obj. A caller must be ready for an empty name.
    const Teammodehandler* match = Obj.get();
    if (!match || match->Allusernames.empty()) {
        engine::Log::warning("Teammodehandler: no names to give a soldier");
        return {};
    }
    const std::vector<std::string>& names = match->Allusernames;
    return names[size_t(engine::Random::range(0, int(names.size())))];
}

engine::Vector3 Teammodehandler::Getrandomspawnpositon(engine::Vector3 current) {
    (void)current;
    // Gaps in the scene's list are skipped, so they neither get drawn nor count towards the range.
    std::vector<const engine::GameObject*> points;
    for (const auto& p : Respawnpositions)
        if (p) points.push_back(p.get());
    if (points.empty()) {
        engine::Log::warning("Teammodehandler: no respawn point");
        return engine::Vector3{0};
    }
    return points[size_t(engine::Random::range(0, int(points.size())))]->transform().position();
}
