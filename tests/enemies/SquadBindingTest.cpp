// The game's side of a squad soldier: how the spawner makes and counts it,
// how the team match sides and respawns it, and how its pause switch works.

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "enemies/FreeWorldTargetPage.h"
#include "enemies/SquadMemberSetter.h"
#include "platform/nav/NavMesh.h"
#include "support/NavCourtyard.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "enemies/SquadSoldierFixture.h"
#include "enemies/Teammodehandler.h"

namespace squadsoldiertest {
namespace {

// ---- the spawner -------------------------------------------------------------------------

struct IndexCase {
    int level;
    int highest;  // templates 1 to this
};

// GoogleTest builds a new fixture for each parameter, so spawners made for one level are gone
// before the next level is tried.
class SpawnerTemplates : public SquadMission, public ::testing::WithParamInterface<IndexCase> {};

// The set is sorted, so its first and last entries are the lowest and highest index drawn. If the
// draws are even, one template out of five is missed in 60 tries with a chance of 0.8^60, about
// two in a million.
TEST_P(SpawnerTemplates, PicksAmongTheLevelsTemplates) {
    LevelselectionPage::CurrentLevel = GetParam().level;
    // Thirty entries keep a health lookup inside the table even for level 20.
    ui->LevelHealthvalues.assign(30, 100);
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        CreateAIplayer& s = spawner({float(i), 0, 0});
        seen.insert(s.AIplayerIndexvalue);
        ASSERT_TRUE(s.obj);
        EXPECT_EQ(s.obj->name(), "AIplayer" + std::to_string(s.AIplayerIndexvalue));
    }
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), GetParam().highest) << "every template of the range turns up in 60 draws";
}

// Levels 2 and 3 sit on either side of the change from three templates to five; level 20 shows
// that the range does not grow further there.
INSTANTIATE_TEST_SUITE_P(ByLevel, SpawnerTemplates,
                         ::testing::Values(IndexCase{1, 3}, IndexCase{2, 3}, IndexCase{3, 5}, IndexCase{20, 5}));

// Stands in the case table for three separate static flags, of which the test turns on the one
// that matches.
enum class Mode { Career, Challenge, FreeWorld };

struct HealthCase {
    const char* what;
    Mode mode;
    int level;
    int difficulty;
    int expected;
    // True where the mode's table has no entry for the level, which must be logged as an error. An
    // unknown free world difficulty also falls back, but silently.
    bool complains;
};

class SpawnerHealth : public SquadMission, public ::testing::WithParamInterface<HealthCase> {};

// The spawner is given 123, a value found in neither table, so reading it back means that no mode
// replaced it. The result must agree in three places: the spawner, the soldier's health and its
// stored full health.
TEST_P(SpawnerHealth, TakesTheModesHealth) {
    const HealthCase& c = GetParam();
    // All three flags are static and are written for each case, so exactly one is on whatever ran
    // before.
    UIcontrol::isCareerMode = c.mode == Mode::Career;
    UIcontrol::isChallengeMode = c.mode == Mode::Challenge;
    UIcontrol::isFreeWorldMode = c.mode == Mode::FreeWorld;
    LevelselectionPage::CurrentLevel = c.level;
    FreeWorldTargetPage::AIDificulty = c.difficulty;
    // Level n reads entry n - 1, so career level 2 gives 120. The tables differ in length on
    // purpose of the cases: level 4 is the last career entry but already past the challenge table.
    ui->LevelHealthvalues = {110, 120, 130, 140};
    ui->ChallengeLevelHealthvalues = {210, 220, 230};

    engine::LogCapture log;
    CreateAIplayer& s = spawner({0, 0, 0}, [](CreateAIplayer& sp) { sp.Healthvalue = 123; });
    driver.advanceFrames(1);
    AIproperties& soldier = *s.obj->getComponent<AIproperties>();
    EXPECT_EQ(s.Healthvalue, c.expected);
    EXPECT_FLOAT_EQ(health(soldier).health, float(c.expected));
    EXPECT_FLOAT_EQ(soldier.Initialhealthvalue, float(c.expected)) << "full health is what it starts with";
    EXPECT_EQ(log.contains(engine::LogLevel::Error, "no "), c.complains);
}

// The free world cases use level 7, past the end of both tables, and still expect no error: there
// the difficulty decides, with 0, 1 and 2 giving 100, 250 and 400.
INSTANTIATE_TEST_SUITE_P(
    ByMode, SpawnerHealth,
    ::testing::Values(HealthCase{"career", Mode::Career, 2, 0, 120, false},
                      HealthCase{"career, last level of the table", Mode::Career, 4, 0, 140, false},
                      HealthCase{"career, past the table", Mode::Career, 5, 0, 123, true},
                      HealthCase{"challenge", Mode::Challenge, 3, 0, 230, false},
                      HealthCase{"challenge, past the table", Mode::Challenge, 4, 0, 123, true},
                      HealthCase{"free world, easy", Mode::FreeWorld, 7, 0, 100, false},
                      HealthCase{"free world, middle", Mode::FreeWorld, 7, 1, 250, false},
                      HealthCase{"free world, hard", Mode::FreeWorld, 7, 2, 400, false},
                      HealthCase{"free world, unknown difficulty", Mode::FreeWorld, 7, 5, 123, false}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a case name, so "career, past
        // the table" becomes "career__past_the_table". The cast matters because isalnum is
        // undefined for negative char values.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

struct TacticsCase {
    const char* what;
    AItype type;
    bool patrolNode;
    // Mission 1 makes a Followplayer soldier patrol even when it has no node; with 0 and no node
    // it wanders.
    int levelselected;
    engine::SquadAIType aiType;
    engine::SquadIdleBehaviour idle;
    float maxDistanceToCover;
};

class SpawnerTactics : public SquadMission, public ::testing::WithParamInterface<TacticsCase> {};

// Spawns one soldier per case and reads the result from two places: the brain's type, idle
// behaviour and nodes, then the cover finder's distances if there is one.
TEST_P(SpawnerTactics, SetsTheBrainAndItsCover) {
    const TacticsCase& c = GetParam();
    ui->LevelHealthvalues.assign(10, 100);
    UIcontrol::Levelselected = c.levelselected;
    GameObject& node = world.createObject("Node");
    // Statics can be used inside the set-up lambda without a capture. They are assigned below
    // rather than initialised here, because a static's initialiser would run for the first case
    // only.
    static AItype type;
    static GameObject* patrol;
    type = c.type;
    patrol = c.patrolNode ? &node : nullptr;
    CreateAIplayer& s = spawner({0, 0, 0}, [](CreateAIplayer& sp) {
        sp.Currentplayertype = type;
        sp.Patrolingnode = patrol;
        sp.LineOfSight = 900;
    });
    AIproperties& soldier = *s.obj->getComponent<AIproperties>();
    engine::SquadBrain& brain = *soldier._Basescriptref;
    EXPECT_EQ(brain.aiType, c.aiType);
    EXPECT_EQ(brain.idleBehaviour, c.idle);
    // The idle behaviour and the node list are checked apart, since the berserker of mission one
    // is set to patrol while its list stays empty.
    if (c.patrolNode) {
        ASSERT_EQ(brain.patrolNodes.size(), 1u);
        EXPECT_EQ(brain.patrolNodes[0].get(), &node);
    } else {
        EXPECT_TRUE(brain.patrolNodes.empty());
    }
    EXPECT_FLOAT_EQ(brain.noticeDistance, 900) << "written after creation: taken as already squared";

    // A cover finder is required of a tactical soldier only. For a berserker it may be null, and
    // its distances are checked just when it is there.
    engine::SquadCoverFinder* cover = soldier._Coverfinderref.get();
    if (c.type == AItype::Tacticalplayer) {
        ASSERT_NE(cover, nullptr) << "a tactical soldier gets a cover finder";
    }
    if (cover) {
        EXPECT_EQ(brain.coverFinder.get(), cover);
        EXPECT_FLOAT_EQ(cover->minDistanceBetweenCovers, 20);
        EXPECT_FLOAT_EQ(cover->minCoverDistanceFromEnemy, 5);
        EXPECT_FLOAT_EQ(cover->maxCoverDistanceFromEnemy, 10);
        // The one cover distance that depends on the type: 20 for a tactical soldier, 999 for a
        // berserker.
        EXPECT_FLOAT_EQ(cover->maxDistanceToCover, c.maxDistanceToCover);
        EXPECT_FLOAT_EQ(cover->minAdvance, 5);
    }
}

// A node leads to Patrol for both types. Without one, a berserker wanders unless mission 1 is
// selected, and a tactical soldier searches.
INSTANTIATE_TEST_SUITE_P(
    ByType, SpawnerTactics,
    ::testing::Values(
        TacticsCase{"BerserkerWanders", AItype::Followplayer, false, 0, engine::SquadAIType::Berserker,
                    engine::SquadIdleBehaviour::Wander, 999},
        TacticsCase{"BerserkerPatrols", AItype::Followplayer, true, 0, engine::SquadAIType::Berserker,
                    engine::SquadIdleBehaviour::Patrol, 999},
        TacticsCase{"BerserkerOfMissionOnePatrols", AItype::Followplayer, false, 1, engine::SquadAIType::Berserker,
                    engine::SquadIdleBehaviour::Patrol, 999},
        TacticsCase{"TacticalSearches", AItype::Tacticalplayer, false, 0, engine::SquadAIType::Tactical,
                    engine::SquadIdleBehaviour::Search, 20},
        TacticsCase{"TacticalPatrols", AItype::Tacticalplayer, true, 1, engine::SquadAIType::Tactical,
                    engine::SquadIdleBehaviour::Patrol, 20}),
    [](const auto& info) { return std::string(info.param.what); });

struct TargetCase {
    const char* what;
    // When set, one of the soldiers is left out of the kill target, though it is still numbered
    // like the others.
    bool notToKill;
    int soldiers;
    int expected;
};

class SpawnerTarget : public SquadMission, public ::testing::WithParamInterface<TargetCase> {};

// Numbering and target are compared separately: with four soldiers and the flag on, AiNummberIndex
// reaches 4 while Leveltarget stops at 3.
TEST_P(SpawnerTarget, CountsEverySoldierButTheAgent) {
    ui->LevelHealthvalues.assign(10, 100);
    UIcontrol::isAiNotToKill = GetParam().notToKill;
    for (int i = 0; i < GetParam().soldiers; ++i) spawner({float(i) * 3, 0, 0});
    EXPECT_EQ(UIcontrol::AiNummberIndex, GetParam().soldiers) << "each soldier numbered";
    EXPECT_EQ(UIcontrol::Leveltarget, GetParam().expected);
}

// The last case is the lower end: one soldier who must not be killed leaves a target of 0.
INSTANTIATE_TEST_SUITE_P(Missions, SpawnerTarget,
                         ::testing::Values(TargetCase{"Plain", false, 4, 4}, TargetCase{"DoNotKill", true, 4, 3},
                                           TargetCase{"DoNotKillOfOne", true, 1, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SquadMission, TemplateWithoutPropertiesIsNeitherConfiguredNorCounted) {
    // The level's 250 differs from the template's own 77, so finding 77 below proves that the
    // spawner wrote no health.
    ui->LevelHealthvalues.assign(10, 250);
    // The spawner draws its template at random, so every solo name is replaced; otherwise the draw
    // could land on a complete soldier.
    for (const char* name : kSoloTemplates)
        engine::Templates::registerTemplate(name, [](GameObject& root) {
            root.addComponent<engine::SquadTarget>();
            root.addComponent<engine::SquadBrain>();
            root.addComponent<SoldierHealth>()->health = 77;
        });
    // Had the spawner configured the brain, this 4 would appear as its notice distance in place of
    // the template's squared 10000.
    CreateAIplayer& s = spawner({0, 0, 0}, [](CreateAIplayer& sp) { sp.LineOfSight = 4; });
    ASSERT_TRUE(s.obj) << "the soldier is still made";
    EXPECT_EQ(UIcontrol::Leveltarget, 0);
    EXPECT_FLOAT_EQ(s.obj->getComponent<SoldierHealth>()->health, 77);
    EXPECT_FLOAT_EQ(s.obj->getComponent<engine::SquadBrain>()->noticeDistance, 10000.f * 10000.f)
        << "the template's own notice distance, squared when created";
}

TEST_F(SquadMission, UnknownTemplateMakesNoSoldier) {
    // With the registry emptied, whichever name the spawner draws is unknown. It must log an
    // error, leave its object reference empty and add nothing to the target.
    engine::Templates::clear();
    engine::LogCapture log;
    CreateAIplayer& s = spawner({0, 0, 0});
    EXPECT_FALSE(s.obj);
    EXPECT_EQ(UIcontrol::Leveltarget, 0);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "AIplayer"));
}

// ---- the soldier's switch -----------------------------------------------------------------

TEST_F(SquadMission, MissionControllerSwitchesSoldiersByName) {
    AIproperties& s = soldier({0, 0, 0});
    ASSERT_EQ(ui->AllAIagents.size(), 1u);
    EXPECT_EQ(ui->AllAIagents[0].get(), &s);
    ASSERT_EQ(ui->AllAiplayers.size(), 1u);
    // The effects are turned on first, so that finding them off after the call shows that
    // disengaging did it.
    s.Guneffects->setActive(true);

    ui->DisEngageallAgents();
    // The pointers are collected once and used for both checks, so the same seven components are
    // seen going off and coming back on.
    const engine::Component* parts[] = {s._Basescriptref.get(),   s._Rotatetoaimref.get(),    s._Soundscriptref.get(),
                                        s._Gunscript.get(),       s._Animationscriptref.get(), s._Targetscriptref.get(),
                                        s.AIanim.get()};
    for (const engine::Component* c : parts) {
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->enabled()) << c->classInfo().name();
    }
    EXPECT_FALSE(s.Guneffects->activeSelf());

    ui->EnableEngageallAgents();
    for (const engine::Component* c : parts) EXPECT_TRUE(c->enabled()) << c->classInfo().name();
    EXPECT_FALSE(s.Guneffects->activeSelf()) << "the gun shows its effects itself, with its next volley";
}

TEST_F(SquadMission, WeaponKindPicksThePoolsBullet) {
    const std::pair<Bullettype, int> kinds[] = {
        {Bullettype::Rifle, 0}, {Bullettype::Smg, 2}, {Bullettype::Sniper, 3}, {Bullettype::Shotgun, 1}};
    for (auto [kind, pooled] : kinds) {
        // The weapon kind is written to the prototype before the spawn, because the gun's bullet
        // index is settled while the soldier is being made. The pool's numbering has its own
        // order: Smg is 2 and Shotgun is 1.
        GameObject* proto = world.prototype("AIplayer2");
        proto->getComponent<AIproperties>()->_Currentbullettype = kind;
        AIproperties& s = soldier({0, 0, 0}, "AIplayer2");
        EXPECT_EQ(s._Gunscript->Bullettypevalue, pooled);
        EXPECT_EQ(s._Gunscript->_AIpropertiesref.get(), &s);
    }
}

TEST_F(SquadMission, HealthBarShowsHealthAgainstFull) {
    AIproperties& s = soldier({0, 0, 0});
    s.Initialhealthvalue = 200;
    // The fill is health over full health, held between 0 and 1. With 200 as full, 50 gives 0.25,
    // -30 would be below zero and gives 0, and 500 would be 2.5 and gives 1.
    const std::pair<float, float> cases[] = {{200, 1}, {50, 0.25f}, {-30, 0}, {500, 1}};
    for (auto [h, fill] : cases) {
        s.CheckHealthbarstatnow(h);
        EXPECT_FLOAT_EQ(s.Thischeckmapbj->Healthbarimg->fillAmount(), fill) << h;
    }
    // A full health of zero would make the ratio a division by zero, so the bar has to read empty
    // instead.
    s.Initialhealthvalue = 0;
    s.CheckHealthbarstatnow(50);
    EXPECT_FLOAT_EQ(s.Thischeckmapbj->Healthbarimg->fillAmount(), 0) << "no full health, no bar";
}

TEST_F(SquadMission, RandomNavmeshLocationIsNearTheSoldierOrNowhere) {
    // Standing about 14 units from the origin keeps the results apart: a zero vector returned as a
    // failure would break the 5.5 limit in the loop.
    AIproperties& s = soldier({-10, 0, -10});
    EXPECT_EQ(s.RandomNavmeshLocation(5, {}), Vector3{0}) << "no mesh yet";
    ASSERT_TRUE(engine::NavMesh::of(world).build(testsupport::courtyard()));
    for (int i = 0; i < 20; ++i) {
        const Vector3 p = s.RandomNavmeshLocation(5, {});
        // The half unit above the radius leaves room for a point being moved onto the mesh.
        EXPECT_LE(testsupport::flatDistance(p, s.transform().position()), 5.5f);
        EXPECT_NEAR(p.y, 0, 0.3f);
    }
    // NaN fails ordinary comparisons, so a range check can let it slip through. The expected
    // answer is the same zero vector as without a mesh.
    EXPECT_EQ(s.RandomNavmeshLocation(std::numeric_limits<float>::quiet_NaN(), {}), Vector3{0});
}

// ---- a scripted squad ------------------------------------------------------------------------

TEST_F(SquadMission, MemberSetterHandsTheSquadToItsCaptain) {
    AIproperties& leader = soldier({0, 0, 0});
    AIproperties& a = soldier({3, 0, 0});
    AIproperties& b = soldier({6, 0, 0});
    auto* captain = leader.gameObject().addComponent<engine::SquadCaptain>();

    GameObject& o = world.createObject("Squad");
    // The object is off while captain and members are filled in, since the setter hands them over
    // when it is switched on.
    o.setActive(false);
    auto* setter = o.addComponent<SquadMemberSetter>();
    setter->captain = captain;
    setter->squadMembers = {&a.gameObject(), &b.gameObject()};
    o.setActive(true);
    ASSERT_EQ(captain->members.size(), 2u);
    // The setter is given game objects, but the captain ends up holding their brains, in the order
    // listed.
    EXPECT_EQ(captain->members[0].get(), a._Basescriptref.get());
    EXPECT_EQ(captain->members[1].get(), b._Basescriptref.get());

    // Only the leader is told to engage. After one frame both members are engaging too, which
    // shows that the captain passes the order on.
    leader._Basescriptref->StartEngaging();
    driver.advanceFrames(1);
    EXPECT_TRUE(a._Basescriptref->IsEngaging());
    EXPECT_TRUE(b._Basescriptref->IsEngaging());
}

TEST_F(SquadMission, MemberSetterWithoutACaptainSaysSo) {
    engine::LogCapture log;
    GameObject& o = world.createObject("Squad");
    // Kept off until the member is listed, so that the missing captain is the one thing wrong when
    // the setter wakes.
    o.setActive(false);
    o.addComponent<SquadMemberSetter>()->squadMembers = {&soldier({0, 0, 0}).gameObject()};
    o.setActive(true);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no captain"));
}

// ---- the team match ------------------------------------------------------------------------

// The team match without its own set-up, so the test decides the sides'
// health; one respawn point, and a HUD score that shows each recount.
class TeamMatchProbe : public Teammodehandler {
    ENGINE_COMPONENT(TeamMatchProbe, Teammodehandler)
public:
    void onCreate() override {}
    void onFirstRun() override {}
    void onLateFrame() override {}
};

ENGINE_CLASS_TABLE(TeamMatchProbe, (void)b)

struct TeamMatch : SquadMission {
    // Owned by the world; the same pointer is also published as Teammodehandler::Obj, where the
    // game's own code can reach it.
    TeamMatchProbe* match = nullptr;
    // Away from every position the tests use for their soldiers, so arriving here can only come
    // from a respawn.
    Vector3 spawn{30, 0, 30};
    engine::Text* ourScore = nullptr;

    // Runs after the SquadMission constructor, so its mode flags win over the base's. The two
    // sides get different health, 150 and 120, so that a soldier given the wrong side's value is
    // noticed.
    TeamMatch() {
        UIcontrol::isCareerMode = false;
        Menupage::IsSolomode = false;
        Teammodehandler::Playerteamhealthvalue = 150;
        Teammodehandler::AIteamhealthvalue = 120;
        Teammodehandler::Teamtargetvalue = 5;
        Teammodehandler::Obj = match = world.createObject("Match").addComponent<TeamMatchProbe>();
        match->Gametimervalue = 120;
        GameObject& point = world.createObject("RespawnPoint");
        point.transform().setPosition(spawn);
        match->Respawnpositions.push_back(&point);
        ourScore = world.createObject("TeamAkillscounttext").addComponent<engine::Text>();
        ui->TeamAkillscounttext = ourScore;
        // The match opens on its target pop-up, which holds the clock.
        driver.advanceSeconds(0.6);
        ui->Closeteamtargetpopup();
    }

    // Spawns one soldier for a side and runs a frame before handing it back, so callers see it
    // after its first update. Calling it again makes another soldier; earlier ones stay in the
    // match.
    AIproperties& member(PlayerTeam side, Vector3 at) {
        // Static so that the lambda can read it without a capture, and assigned on each call
        // because the next member may be on the other side.
        static PlayerTeam chosen;
        chosen = side;
        CreateAIplayer& s = spawner(at, [](CreateAIplayer& sp) { sp._Currentplayerteamtype = chosen; });
        driver.advanceFrames(1);
        return *s.obj->getComponent<AIproperties>();
    }
};

struct SideCase {
    const char* what;
    PlayerTeam side;
    const char* templateName;
    Teamtype team;
    bool enemySide;
    int teamId;
    // Compared as a whole vector, so the order of the teams counts as well as which ones are
    // listed.
    std::vector<int> enemies;
    // Expected both on the health bar and on the map icon.
    engine::Color bar;
    float health;
};

class TeamSides : public TeamMatch, public ::testing::WithParamInterface<SideCase> {};

// Follows the chosen side through each place that keeps its own copy of it: soldier, gun, health,
// hit boxes and target record. If one were missed, shots could be judged by the wrong side.
TEST_P(TeamSides, SpawnerSidesTheSoldier) {
    const SideCase& c = GetParam();
    engine::LogCapture log;
    AIproperties& s = member(c.side, {0, 0, 0});
    // One line reports both sides' health, so the text is the same whichever side is spawned.
    EXPECT_TRUE(log.contains("Create player 150 Create AIplayer 120"));
    EXPECT_EQ(s.AIteamtype, c.team);
    EXPECT_EQ(s._Gunscript->IsAITeam, c.enemySide);
    EXPECT_EQ(health(s).CheckIsAIteam, c.enemySide);
    // The argument includes inactive children, so a hit box that is switched off must have its
    // side set as well.
    const auto boxes = s.gameObject().getComponentsInChildren<HitBox>(true);
    ASSERT_EQ(boxes.size(), 2u);
    for (const HitBox* box : boxes) EXPECT_EQ(box->IsAITeam, c.enemySide) << box->gameObject().name();
    engine::SquadTarget& record = *s._Targetscriptref;
    EXPECT_EQ(record.teamId, c.teamId);
    EXPECT_EQ(record.alliedTeams, std::vector<int>{c.teamId});
    EXPECT_EQ(record.enemyTeams, c.enemies);
    EXPECT_TRUE(record.isFiled());
    // The team a record is filed under is kept apart from teamId. Changing the id without filing
    // again would leave the two unequal and the count below under the old team.
    EXPECT_EQ(record.filedTeam(), c.teamId);
    EXPECT_EQ(squads->TargetCount(c.teamId), 1);
    EXPECT_EQ(s.Thischeckmapbj->Healthbarimg->colour, c.bar);
    EXPECT_FLOAT_EQ(health(s).health, c.health);
    EXPECT_FLOAT_EQ(s._Gunscript->Applydamagevalue, s.Damagevalue);
    EXPECT_TRUE(s._Basescriptref->IsEngaging()) << "sent hunting at once";
    EXPECT_TRUE(s.Thischeckmapbj->Healthbartransform->activeSelf()) << "the bar shows in the team match";
    EXPECT_EQ(s.Thischeckmapbj->MiniMap->color, c.bar) << "and the map icon in the side's colour";
    EXPECT_EQ(s.Thischeckmapbj->Usernametext->getComponent<engine::TextMesh>()->text, s.gameObject().name());
    const engine::Transform& bar = s.Thischeckmapbj->Healthbartransform->transform();
    // A cosine above 0.999 allows the bar to be less than three degrees off the line to the
    // player.
    EXPECT_GT(glm::dot(bar.forward(), engine::math::normalized(kPlayerAt - bar.position())), 0.999f)
        << "the bar turns to the player";
}

// Each side lists the other's id among its enemies: team 2 names 1, and team 1 names 2. Neither
// lists its own.
INSTANTIATE_TEST_SUITE_P(Sides, TeamSides,
                         ::testing::Values(SideCase{"Ours", PlayerTeam::PlayerTeam, "AICharacter2", Teamtype::Playerteam,
                                                    false, 2, {1, 0, 3}, {0, 1, 0, 1}, 150},
                                           SideCase{"Theirs", PlayerTeam::AIplayerTeam, "AICharacter1", Teamtype::AIteam,
                                                    true, 1, {0, 2, 3}, {1, 0, 0, 1}, 120}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(TeamMatch, SetTeamsNowWritesTheNoticeDistanceAsSquared) {
    AIproperties& s = member(PlayerTeam::AIplayerTeam, {0, 0, 0});
    // The value is stored as it stands; if it were squared on the way, the brain would read 40000
    // instead of 200.
    s.SetTeamsNow();
    EXPECT_FLOAT_EQ(s._Basescriptref->noticeDistance, 200);
}

// Follows one soldier through death, the wait and the return, then kills it again. The references
// stay usable throughout because the same object is revived, not replaced.
TEST_F(TeamMatch, KilledSoldierIsBackAtASpawnPointWithFullHealth) {
    AIproperties& theirs = member(PlayerTeam::AIplayerTeam, {0, 0, 0});
    AIproperties& ours = member(PlayerTeam::PlayerTeam, {5, 0, 0});
    SoldierHealth& h = health(theirs);
    const float full = h.health;
    ASSERT_FLOAT_EQ(theirs.Initialhealthvalue, full);

    // The damage is far above the 120 health, so one hit kills. The reference to `ours` names the
    // shooter, which is how that soldier's own kill count goes up.
    bodyBox(theirs).ApplyDamage(1000, 0, engine::math::kForward, engine::Ref<AIproperties>(&ours), false);
    EXPECT_TRUE(h.Isdead);
    EXPECT_EQ(Teammodehandler::AIteammemberskilled, 1);
    EXPECT_EQ(Teammodehandler::Playerteammemberskilled, 0);
    EXPECT_EQ(ours.Noofenemieskilledbyme, 1);
    EXPECT_EQ(theirs.Nooftimesdied, 1);
    EXPECT_EQ(ourScore->text, "1 / 5") << "the match recounted";
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 1) << "the team match counts no mission target";
    EXPECT_TRUE(theirs.gameObject().activeSelf()) << "the body is kept for the respawn";
    EXPECT_FALSE(theirs._Basescriptref->enabled());

    // The two steps bracket the delay: still dead after 3.0 seconds, alive by 3.15.
    driver.advanceSeconds(3.0);
    EXPECT_TRUE(h.Isdead) << "still down at 3 s";
    driver.advanceSeconds(0.15);
    EXPECT_FALSE(h.Isdead);
    EXPECT_FLOAT_EQ(h.health, full);
    EXPECT_TRUE(h.enabled());
    // An exact match is possible because the list holds a single respawn point.
    EXPECT_EQ(theirs.transform().position(), spawn);
    EXPECT_TRUE(theirs._Targetscriptref->alive);
    EXPECT_TRUE(theirs._Basescriptref->enabled());
    EXPECT_TRUE(theirs._Basescriptref->IsEngaging());
    EXPECT_FALSE(theirs.Thischeckmapbj->DontChecknow);
    EXPECT_FLOAT_EQ(theirs.Thischeckmapbj->Healthbarimg->fillAmount(), 1);

    // And it can die again, counted again.
    bodyBox(theirs).ApplyDamage(1000, 0, engine::math::kForward, engine::Ref<AIproperties>(&ours), false);
    // A second death must raise the count to 2, so the respawn has to clear the state that marks a
    // soldier as already dead.
    EXPECT_TRUE(h.Isdead);
    EXPECT_EQ(Teammodehandler::AIteammemberskilled, 2);
}

TEST_F(TeamMatch, OurSideDeathScoresForThem) {
    AIproperties& ours = member(PlayerTeam::PlayerTeam, {5, 0, 0});
    // The death goes to the count of the side that lost the soldier, so the enemy side's count
    // stays at 0.
    shoot(ours);
    EXPECT_EQ(Teammodehandler::Playerteammemberskilled, 1);
    EXPECT_EQ(Teammodehandler::AIteammemberskilled, 0);
    EXPECT_EQ(UIcontrol::NoofAIplayerkilledbyplayer, 0) << "not an enemy of the player";
}

TEST_F(TeamMatch, WithoutASpawnPointItComesBackWhereItStarted) {
    // Emptied before the soldier is made, so no respawn point is known at any time in its life.
    match->Respawnpositions.clear();
    AIproperties& s = member(PlayerTeam::AIplayerTeam, {7, 0, 2});
    // Moved off its starting place first; otherwise coming back to the start would look the same
    // as never having moved.
    s.transform().setPosition({20, 0, 20});
    shoot(s);
    driver.advanceSeconds(3.2);
    EXPECT_FALSE(health(s).Isdead);
    EXPECT_EQ(s.transform().position(), Vector3(7, 0, 2));
}

TEST_F(TeamMatch, NoRespawnAndNoDamageOnceTheMatchIsOver) {
    AIproperties& s = member(PlayerTeam::AIplayerTeam, {0, 0, 0});
    AIproperties& other = member(PlayerTeam::AIplayerTeam, {9, 0, 0});
    shoot(s);
    // The match ends after the death but before the respawn delay is over, so the pending respawn
    // has to check the flag when its time comes. Four seconds is well past that delay.
    Teammodehandler::Stopchecking = true;
    driver.advanceSeconds(4);
    EXPECT_TRUE(health(s).Isdead) << "killed before the end, it stays down";
    EXPECT_NE(s.transform().position(), spawn);

    const float before = health(other).health;
    // The second soldier is alive when the match ends. The shot must leave health, death flag and
    // hit flag untouched, and the kill count stays at the 1 from before.
    shoot(other);
    EXPECT_FLOAT_EQ(health(other).health, before);
    EXPECT_FALSE(health(other).Isdead);
    EXPECT_FALSE(health(other).isHitBullet);
    EXPECT_EQ(Teammodehandler::AIteammemberskilled, 1);
}

}  // namespace
}  // namespace squadsoldiertest
