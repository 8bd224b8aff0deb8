// The team match as its controller runs it: the settings a stored team
// level picks, the sides it fields, the clock, the end of the match by the
// target or the clock, what a victory stores, and the names and respawn
// points it hands out. Soldiers are real squad soldiers made by the arena's
// spawners; deaths go through their health as in play.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "enemies/SquadSoldierFixture.h"
#include "enemies/Teammodehandler.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"

namespace squadsoldiertest {
namespace {

// The saved level's key. Tests write it before start(), because the controller picks its row while
// starting, and read it again after a match to see what was stored.
constexpr const char* kStoredLevel = "Storeteammodelevel";

// Row L of this table holds values made of L, so a test can tell which row
// a match took: L kills to win, 100 + L seconds, and so on.
std::vector<Teamodedetails> numberedTable(int teamSize = 4) {
    // Level L sits at index L - 1. Level 7, for example, gives 107 seconds, 57 health for the AI
    // side, 77 for the player's side, a target of 7 and 3.5 damage to the player.
    std::vector<Teamodedetails> rows;
    for (int level = 1; level <= 25; ++level)
        rows.push_back({100 + level, 50 + level, 70 + level, level, 0.5f * float(level), teamSize});
    return rows;
}

// Set-up comes in two halves. The constructor prepares the UI and the mode flags, and start()
// builds and runs the controller. A test can use the gap between them to store a level, seed the
// random numbers or change the mode.
struct Match : SquadMission {
    Teammodehandler* match = nullptr;
    std::vector<GameObject*> arenas;
    // None of these is the origin, so a point from the list can't be confused with the zero vector
    // that an empty list gives.
    std::vector<Vector3> respawnPoints{{20, 0, 20}, {-20, 0, 20}, {0, 0, -30}};
    engine::Text *ourScore, *theirScore, *clock;
    GameObject *timerSet, *victoryPage, *defeatPage;

    Match() {
        auto hidden = [&](const char* name, GameObject* parent = nullptr) -> GameObject& {
            GameObject& o = world.createObject(name, parent);
            o.setActive(false);
            return o;
        };
        ourScore = world.createObject("TeamAkillscounttext").addComponent<engine::Text>();
        theirScore = world.createObject("TeamBkillscountext").addComponent<engine::Text>();
        timerSet = &hidden("TimerSet");
        // Both the clock's text object and its parent TimerSet begin switched off, so the
        // controller has to activate the two of them before the clock can be seen.
        clock = hidden("TimerTxt", timerSet).addComponent<engine::Text>();
        victoryPage = &hidden("Prelevelvictorypage");
        defeatPage = &hidden("Preleveldefeatpage");
        ui->TeamAkillscounttext = ourScore;
        ui->TeamBkillscountext = theirScore;
        ui->TimerSet = timerSet;
        ui->TimerTxt = clock;
        ui->Prelevelvictorypage = victoryPage;
        ui->Preleveldefeatpage = defeatPage;
        // The mission controller has started in career mode: no target
        // pop-up holds the clock here.
        UIcontrol::isCareerMode = false;
        // Must be false before start() activates the controller, which in solo mode switches
        // itself off and creates nobody.
        Menupage::IsSolomode = false;
    }

    // Two arenas of `aiSide` and `ourSide` spawners, the sides taking turns
    // in the hierarchy so the first ones of each side are not simply the first.
    Teammodehandler& start(std::vector<Teamodedetails> rows = numberedTable(), int aiSide = 6, int ourSide = 5) {
        // Calling this again replaces match but appends to arenas. A test that starts several
        // matches has to destroy the old controller and clear the list in between.
        GameObject& root = world.createObject("Teammodehandler");
        // The controller stays inactive until its arenas, rows, names and respawn points are
        // filled in, since it chooses among them as soon as it starts.
        root.setActive(false);
        match = root.addComponent<Teammodehandler>();
        for (int a = 0; a < 2; ++a) {
            GameObject& arena = world.createObject("Arena" + std::to_string(a + 1), &root);
            // With 6 and 5 spawners the order is Theirs1, Ours1, Theirs2, Ours2 and so on, ending
            // with Theirs6 alone because the player's side has run out by then.
            for (int i = 0; i < std::max(aiSide, ourSide); ++i)
                for (PlayerTeam side : {PlayerTeam::AIplayerTeam, PlayerTeam::PlayerTeam}) {
                    const bool ours = side == PlayerTeam::PlayerTeam;
                    if (i >= (ours ? ourSide : aiSide)) continue;
                    GameObject& point = world.createObject((ours ? "Ours" : "Theirs") + std::to_string(i + 1), &arena);
                    point.transform().setPosition({float(i) * 4, 0, ours ? -10.0f : 10.0f});
                    point.addComponent<CreateAIplayer>()->_Currentplayerteamtype = side;
                }
            match->Allteammodelevels.push_back(&arena);
            arenas.push_back(&arena);
        }
        match->Teammodeleveldetails = std::move(rows);
        match->Allusernames = {"Ash", "Birch", "Cedar", "Dune"};
        for (size_t i = 0; i < respawnPoints.size(); ++i) {
            GameObject& p = world.createObject("Respawn" + std::to_string(i + 1), &root);
            p.transform().setPosition(respawnPoints[i]);
            p.addComponent<engine::MeshRenderer>();
            match->Respawnpositions.push_back(&p);
        }
        root.setActive(true);
        // One frame lets the controller and the spawners do their first work. The match clock has
        // already run for that frame when a test first reads it.
        driver.advanceFrames(1);
        return *match;
    }

    // Returns the first active arena, or null when none is. It doesn't check that there is just
    // one; the arena test counts that separately.
    GameObject* activeArena() const {
        for (GameObject* a : arenas)
            if (a->activeSelf()) return a;
        return nullptr;
    }

    static int activeOf(const std::vector<engine::Ref<CreateAIplayer>>& side) {
        int n = 0;
        // A spawner counts only if it is switched on and has really made its soldier, so an active
        // spawner that produced nobody lowers the result.
        for (const auto& s : side) n += s->gameObject().activeSelf() && s->obj;
        return n;
    }

    AIproperties& soldierOf(const std::vector<engine::Ref<CreateAIplayer>>& side) {
        // Needs a side whose first spawner has already created its soldier. That is so after
        // start() in team mode, since even the smallest team fields the first spawner of each
        // side.
        return *side.front()->obj->getComponent<AIproperties>();
    }

    bool isRespawnPoint(Vector3 at) const {
        for (Vector3 p : respawnPoints)
            if (glm::length(p - at) < 1e-4f) return true;
        return false;
    }
};

// ---- set-up -------------------------------------------------------------------------------------

struct LevelCase {
    // An empty stored value leaves the key out of the preferences altogether, which is a different
    // case from storing 0. plays is the level expected after limiting: -4 becomes 1 and 30 becomes
    // 25.
    const char* what;
    std::optional<int> stored;
    int plays;
};

class TeamLevels : public Match, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(TeamLevels, TheStoredLevelPicksTheRowWithinOneToTwentyFive) {
    const LevelCase& c = GetParam();
    if (c.stored) engine::Prefs::setInt(kStoredLevel, *c.stored);
    Teammodehandler& m = start();
    EXPECT_EQ(Teammodehandler::Teammodelevelnumber, c.plays);
    // Levelnumber is the row's index and counts from zero, whereas Teammodelevelnumber counts from
    // one.
    EXPECT_EQ(m.Levelnumber, c.plays - 1);
    EXPECT_EQ(Teammodehandler::Teamtargetvalue, c.plays);
    // The tolerance allows for the time that passed in the frame start() advanced.
    EXPECT_NEAR(m.Gametimervalue, float(100 + c.plays), 0.1f);
    EXPECT_EQ(Teammodehandler::AIteamhealthvalue, 50 + c.plays);
    EXPECT_EQ(Teammodehandler::Playerteamhealthvalue, 70 + c.plays);
    EXPECT_FLOAT_EQ(Teammodehandler::Applydamagevaluetoplayer, 0.5f * float(c.plays));
    // The soldiers take their side's health from the row.
    EXPECT_FLOAT_EQ(health(soldierOf(m.Aiplayerlist)).health, float(50 + c.plays));
    EXPECT_FLOAT_EQ(health(soldierOf(m.Playerlist)).health, float(70 + c.plays));
}

INSTANTIATE_TEST_SUITE_P(Stored, TeamLevels,
                         ::testing::Values(LevelCase{"Absent", std::nullopt, 1}, LevelCase{"Zero", 0, 1},
                                           LevelCase{"Negative", -4, 1}, LevelCase{"Seven", 7, 7},
                                           LevelCase{"TwentyFive", 25, 25}, LevelCase{"Thirty", 30, 25}),
                         [](const auto& info) { return std::string(info.param.what); });

// The configured size is held between 3 and 6, so 0 fields 3 enemies and 10 fields 6. The player's
// side has one soldier fewer, because the player himself fills the last place.
struct SizeCase {
    int maxNumberOfPlayers;
    int enemies;
    int allies;
};

class TeamSizes : public Match, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(TeamSizes, BothSidesFieldTheClampedSizeWithThePlayerAsTheLastOfHisTeam) {
    const SizeCase& c = GetParam();
    Teammodehandler& m = start(numberedTable(c.maxNumberOfPlayers));
    EXPECT_EQ(m.Maxnoofplayers, c.enemies);
    // The lists hold all the spawners of the chosen arena, including those left off. Their lengths
    // stay 6 and 5 whatever the team size.
    ASSERT_EQ(m.Aiplayerlist.size(), 6u);
    ASSERT_EQ(m.Playerlist.size(), 5u);
    EXPECT_EQ(activeOf(m.Aiplayerlist), c.enemies);
    EXPECT_EQ(activeOf(m.Playerlist), c.allies);
    // The first ones of each side in the arena's order, the rest left off.
    for (size_t i = 0; i < m.Aiplayerlist.size(); ++i)
        EXPECT_EQ(m.Aiplayerlist[i]->gameObject().activeSelf(), int(i) < c.enemies) << i;
    for (size_t i = 0; i < m.Playerlist.size(); ++i)
        EXPECT_EQ(m.Playerlist[i]->gameObject().activeSelf(), int(i) < c.allies) << i;
    // Soldiers of both sides are registered here, but not the player: a size of 4 gives 4 + 3 = 7.
    EXPECT_EQ(ui->AllAIagents.size(), size_t(c.enemies + c.allies));
}

INSTANTIATE_TEST_SUITE_P(Sizes, TeamSizes,
                         ::testing::Values(SizeCase{0, 3, 2}, SizeCase{4, 4, 3}, SizeCase{6, 6, 5}, SizeCase{10, 6, 5}));

TEST_F(Match, OneArenaAtRandomAndTheRespawnMarkersHidden) {
    std::set<std::string> chosen;
    // Fixed seeds make the random choice repeatable, and the twelve of them together have to bring
    // up both arenas.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        engine::Random::seed(seed);
        start();
        ASSERT_NE(activeArena(), nullptr);
        int active = 0;
        for (GameObject* a : arenas) active += a->activeSelf();
        EXPECT_EQ(active, 1);
        chosen.insert(activeArena()->name());
        for (const auto& p : match->Respawnpositions)
            EXPECT_FALSE(p->getComponent<engine::MeshRenderer>()->enabled()) << p->name();
        world.destroy(match->gameObject());
        // The arenas went with the controller they hang under. Old pointers left in the list would
        // be followed by activeArena() and by the count in the next round.
        arenas.clear();
        driver.advanceFrames(1);
    }
    EXPECT_EQ(chosen.size(), 2u) << "each arena comes up";
}

TEST_F(Match, InSoloModeTheControllerSwitchesItselfOff) {
    Menupage::IsSolomode = true;
    // Stands for a flag left over from a finished match. The controller must clear it even though
    // it then switches itself off.
    Teammodehandler::Stopchecking = true;
    Teammodehandler& m = start();
    EXPECT_FALSE(m.gameObject().activeSelf());
    EXPECT_FALSE(Teammodehandler::Obj);
    EXPECT_FALSE(Teammodehandler::Stopchecking);
    for (GameObject* a : arenas) {
        EXPECT_FALSE(a->activeInHierarchy());
        // The argument true includes inactive children. It is needed because the whole controller
        // is off and the spawners would not be found otherwise.
        EXPECT_FALSE(a->getComponentsInChildren<CreateAIplayer>(true).front()->obj) << "nobody created";
    }
}

TEST_F(Match, AShortTableStillMakesAMatchFromTheRowDefaults) {
    engine::Prefs::setInt(kStoredLevel, 9);
    engine::LogCapture log;
    // Three rows can't serve level 9, so the settings fall back to those of a default
    // Teamodedetails: a target of 5, 120 seconds and the smallest team.
    Teammodehandler& m = start(std::vector<Teamodedetails>(3));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no settings for team level 9"));
    EXPECT_EQ(Teammodehandler::Teamtargetvalue, 5);
    EXPECT_NEAR(m.Gametimervalue, 120, 0.1f);
    EXPECT_EQ(m.Maxnoofplayers, 3);
}

// ---- the clock -------------------------------------------------------------------------------------

TEST_F(Match, TheClockShowsWholeSecondsRoundedUpAndHoldsWhileTheResumePageIsOpen) {
    std::vector<Teamodedetails> rows(25);  // 120 s matches
    Teammodehandler& m = start(rows);
    // About 119.1 seconds remain, which rounds up to 120 and shows as 02:00. After the next 0.2
    // seconds about 118.9 remain, which rounds up to 119 and shows as 01:59.
    driver.advanceSeconds(0.9);
    EXPECT_EQ(clock->text, "02:00");
    EXPECT_FALSE(timerSet->activeSelf()) << "the clock shows one second in";
    driver.advanceSeconds(0.2);
    EXPECT_EQ(clock->text, "01:59");
    EXPECT_TRUE(timerSet->activeSelf());
    EXPECT_TRUE(clock->gameObject().activeSelf());
    EXPECT_EQ(ourScore->text, "0 / 5") << "and the scores with it";
    EXPECT_EQ(theirScore->text, "0 / 5");

    ui->Isresumepageopened = true;
    const float held = m.Gametimervalue;
    driver.advanceSeconds(3);
    EXPECT_EQ(clock->text, "01:59");
    EXPECT_FLOAT_EQ(m.Gametimervalue, held);
    ui->Isresumepageopened = false;
    // The clock goes on from the held value of about 118.9, so one second later it shows 01:58.
    // The three seconds with the page open cost nothing.
    driver.advanceSeconds(1);
    EXPECT_EQ(clock->text, "01:58");
    EXPECT_EQ(m.min, 1);
    EXPECT_EQ(m.sec, 58);
}

// ---- the end of the match ------------------------------------------------------------------------

enum class Event { EnemyDies, AllyDies, PlayerDies, ClockRunsOut };
enum class Ending { None, Victory, Defeat };

// The scores are crossed: ours goes into AIteammemberskilled, the enemies killed, and theirs into
// Playerteammemberskilled. A storedAfter of 0 means that the key must not exist at all after the
// match.
struct EndCase {
    const char* what;
    int target;
    int ours, theirs;  // the scores before the event
    Event event;
    Ending ending;
    std::string ourText, theirText;
    const char* diagnostic;  // nullptr: none
    std::optional<int> storedBefore;
    int storedAfter;
};

// GoogleTest finds this function by its name and prints the case's label in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.what; }

class MatchEnds : public Match, public ::testing::WithParamInterface<EndCase> {};

TEST_P(MatchEnds, ByTheTargetOrTheClock) {
    const EndCase& c = GetParam();
    if (c.storedBefore) engine::Prefs::setInt(kStoredLevel, *c.storedBefore);
    std::vector<Teamodedetails> rows(25);
    // Every row gets the same target, so the case's score limit holds whichever stored level it
    // starts from.
    for (auto& row : rows) row.Teamtarget = c.target;
    Teammodehandler& m = start(rows);
    // Past the first second, when the clock and the scores come into view. The scores are then set
    // directly, one event away from the result under test.
    driver.advanceSeconds(1.2);
    Teammodehandler::AIteammemberskilled = c.ours;
    Teammodehandler::Playerteammemberskilled = c.theirs;

    engine::LogCapture log;
    switch (c.event) {
        case Event::EnemyDies: shoot(soldierOf(m.Aiplayerlist)); break;
        case Event::AllyDies: shoot(soldierOf(m.Playerlist)); break;
        case Event::PlayerDies: player->DamagePlayer(1000); break;
        case Event::ClockRunsOut:
            // Leaves less time than the half second advanced next, so the clock runs out without
            // playing through the full 120 seconds.
            m.Gametimervalue = 0.3f;
            driver.advanceSeconds(0.5);
            break;
    }
    EXPECT_EQ(ourScore->text, c.ourText);
    EXPECT_EQ(theirScore->text, c.theirText);
    EXPECT_EQ(Teammodehandler::Stopchecking, c.ending != Ending::None);
    EXPECT_EQ(victoryPage->activeSelf(), c.ending == Ending::Victory);
    EXPECT_EQ(defeatPage->activeSelf(), c.ending == Ending::Defeat);
    for (const auto& agent : ui->AllAIagents)
        EXPECT_EQ(agent->gameObject().activeSelf(), c.ending == Ending::None) << "the soldiers leave with the match";
    if (c.diagnostic) {
        EXPECT_TRUE(log.contains(c.diagnostic)) << c.diagnostic;
    }
    if (c.storedAfter == 0) {
        EXPECT_FALSE(engine::Prefs::hasKey(kStoredLevel));
    } else {
        EXPECT_EQ(engine::Prefs::getInt(kStoredLevel), c.storedAfter);
    }

    if (c.ending == Ending::None) return;
    // Over is over: the clock stands and no later death changes the result.
    const float left = m.Gametimervalue;
    const std::string clockText = clock->text;
    driver.advanceSeconds(2);
    EXPECT_FLOAT_EQ(m.Gametimervalue, left);
    EXPECT_EQ(clock->text, clockText);
    // The player is revived so that he can die again after the match has ended. This death would
    // normally score for the other side, but a victory must not gain a defeat page from it.
    player->IsDead = false;
    player->hitpoints = 100;
    player->DamagePlayer(1000);
    EXPECT_EQ(defeatPage->activeSelf(), c.ending == Ending::Defeat);
}

// With a target of 5, reaching it ends the match at once; otherwise the clock decides, and a tie
// loses. A target of 0 never ends the match by kills and shows plain numbers. A win adds one to
// the stored number itself: 3 becomes 4, and 30 becomes 31 although row 25 was played.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchEnds,
    ::testing::Values(
        EndCase{"FourAllTheNextEnemyDeathWins", 5, 4, 4, Event::EnemyDies, Ending::Victory, "5 / 5", "4 / 5",
                "Exists ...11111 5 4", 3, 4},
        EndCase{"FourAllThePlayersDeathLoses", 5, 4, 4, Event::PlayerDies, Ending::Defeat, "4 / 5", "5 / 5",
                "Exists ...0000 4 5", 3, 3},
        EndCase{"FourAllATeamMatesDeathLoses", 5, 4, 4, Event::AllyDies, Ending::Defeat, "4 / 5", "5 / 5",
                "Exists ...0000", std::nullopt, 0},
        EndCase{"OneShortGoesOn", 5, 3, 4, Event::EnemyDies, Ending::None, "4 / 5", "4 / 5", nullptr, 3, 3},
        EndCase{"TimeOutAtThreeAllLoses", 5, 3, 3, Event::ClockRunsOut, Ending::Defeat, "3 / 5", "3 / 5",
                "Exists ...333333333", 3, 3},
        EndCase{"TimeOutFourToThreeWins", 5, 4, 3, Event::ClockRunsOut, Ending::Victory, "4 / 5", "3 / 5",
                "Exists ...222222", 3, 4},
        // A first win on a new save moves on to level 2: level 1 was played.
        EndCase{"AFirstWinStoresLevelTwo", 5, 4, 3, Event::ClockRunsOut, Ending::Victory, "4 / 5", "3 / 5", nullptr,
                std::nullopt, 2},
        EndCase{"AWinPastTheTableStillCounts", 5, 4, 3, Event::ClockRunsOut, Ending::Victory, "4 / 5", "3 / 5",
                nullptr, 30, 31},
        EndCase{"NoTargetPlainNumbersAndDeathsGoOn", 0, 9, 9, Event::EnemyDies, Ending::None, "10", "9", nullptr, 3,
                3},
        EndCase{"NoTargetTheClockDecidesAWin", 0, 2, 1, Event::ClockRunsOut, Ending::Victory, "2", "1", nullptr, 3, 4},
        EndCase{"NoTargetATieIsADefeat", 0, 2, 2, Event::ClockRunsOut, Ending::Defeat, "2", "2", nullptr, 3, 3}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- names and respawn points ---------------------------------------------------------------

TEST_F(Match, SoldiersAreNamedFromTheListAndEveryNameComesUp) {
    Teammodehandler& m = start();
    const std::set<std::string> names(m.Allusernames.begin(), m.Allusernames.end());
    for (const auto& agent : ui->AllAIagents) EXPECT_TRUE(names.count(agent->gameObject().name())) << agent->gameObject().name();
    std::set<std::string> drawn;
    // With four names and an even draw, the chance that 200 draws miss a given one is 0.75 to the
    // power of 200, which is practically nothing.
    for (int i = 0; i < 200; ++i) drawn.insert(Teammodehandler::GetRandomname());
    EXPECT_EQ(drawn, names);

    m.Allusernames.clear();
    engine::LogCapture log;
    // An empty list gives an empty name and a warning instead of an attempt to draw from nothing.
    EXPECT_EQ(Teammodehandler::GetRandomname(), "");
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no names"));
}

TEST_F(Match, RespawnPositionsAreTheRespawnPointsWhereverTheAskerStands) {
    Teammodehandler& m = start();
    std::set<std::pair<float, float>> seen;
    // The asker moves from x = 0 to x = 99 while the answers must stay on the listed points, so
    // the position passed in is not added to the result.
    for (int i = 0; i < 100; ++i) {
        const Vector3 at = m.Getrandomspawnpositon(Vector3{float(i), 0, 0});
        EXPECT_TRUE(isRespawnPoint(at)) << at.x << " " << at.z;
        seen.insert({at.x, at.z});
    }
    EXPECT_EQ(seen.size(), respawnPoints.size());
    m.Respawnpositions.clear();
    // With no points left the result is the zero vector, not the asker's own position, which is
    // why the asker stands at (5, 0, 5).
    EXPECT_EQ(m.Getrandomspawnpositon(Vector3{5, 0, 5}), Vector3{0});
}

TEST_F(Match, ThePlayersDeathScoresForTheAISideAndMovesHimToARespawnPoint) {
    start();
    driver.advanceSeconds(1.2);
    player->DamagePlayer(1000);
    // Playerteammemberskilled counts deaths on the player's side and so is the AI side's score. No
    // level was stored, so row 1 applies, and its target of 1 makes this single death end the
    // match.
    EXPECT_EQ(Teammodehandler::Playerteammemberskilled, 1);
    EXPECT_EQ(Teammodehandler::AIteammemberskilled, 0);
    EXPECT_EQ(theirScore->text, "1 / 1") << "level 1 of the numbered table wins with one kill";
    EXPECT_TRUE(defeatPage->activeSelf());
    // The move and the revival are checked right after DamagePlayer, with no frame advanced, so
    // both happen within that call, even for the death that ends the match.
    EXPECT_TRUE(isRespawnPoint(player->transform().position()));
    EXPECT_FALSE(player->IsDead);
}

}  // namespace
}  // namespace squadsoldiertest
