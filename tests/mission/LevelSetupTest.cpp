/*
 * Checks how a level is made ready once its scene starts: which missions go on, fog, the friendly
 * agent, the player's place, character materials and detail levels. The tests set the static mode
 * flags, the level number and stored bonus values first, then build objects under a root that is
 * off and switch it on, because the components read that state as they are created or started.
 * Order matters for the friendly agent: a mission goes on, its soldiers number themselves, and
 * half a second later one of those numbers is picked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "menus/LevelselectionPage.h"
#include "mission/Getrandomtextures.h"
#include "mission/Levelshandler.h"
#include "mission/Lodhandler.h"
#include "mission/Setplayerposition.h"
#include "mission/UIcontrol.h"
#include "platform/core/Random.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/LODGroup.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "player/playercontroller.h"
#include "support/GameFixture.h"
#include "support/ScopedScene.h"

using engine::GameObject;

namespace {

// Stands for a squad soldier: numbers itself when its mission goes on.
class NumberedSoldier : public engine::Component {
    ENGINE_COMPONENT(NumberedSoldier, engine::Component)
public:
    // Creation happens only once the soldier is active together with its parents, so soldiers of a
    // mission that stays off add nothing to the count.
    void onCreate() override { ++UIcontrol::AiNummberIndex; }
};

// Stands for a soldier's map marker.
class MarkerProbe : public engine::Component {
    ENGINE_COMPONENT(MarkerProbe, engine::Component)
public:
    // A count instead of a flag, so that colouring the same marker twice would show as 2.
    int coloured = 0;
    void ChangeMapColor() { ++coloured; }
};

}  // namespace

// The soldier has no operations to call by name, so its table only marks the builder as used. The
// marker's table below binds the name under which its colour change is called.
ENGINE_CLASS_TABLE(NumberedSoldier, (void)b)
ENGINE_CLASS_TABLE(MarkerProbe, b.op("ChangeMapColor", &MarkerProbe::ChangeMapColor))

namespace {

// Team has no flag of its own: it is the state in which the three mode flags are all false.
enum class Mode { Career, Challenge, FreeWorld, Team };

// Writes all three flags each time, so exactly one is true, or none for Team, whatever the
// previous case left.
void setMode(Mode mode) {
    UIcontrol::isCareerMode = mode == Mode::Career;
    UIcontrol::isChallengeMode = mode == Mode::Challenge;
    UIcontrol::isFreeWorldMode = mode == Mode::FreeWorld;
}

// A level root with its career and challenge missions; they start switched
// on unless asked otherwise, so that switching off shows too.
struct Missions {
    Levelshandler* handler = nullptr;
    // Keyed by object name, so names within one list must differ: a second object of the same name
    // would replace the first here while both stay in the handler's list.
    std::map<std::string, GameObject*> career, challenge;
    GameObject* freeWorld = nullptr;
};

// Builds a complete level root and returns pointers to its parts. The world owns the objects, so
// the pointers are good only until the root is destroyed. Mode, level and bonus values must be set
// before the call, since the handler is created inside it.
Missions buildMissions(engine::World& w, const std::vector<std::string>& career,
                       const std::vector<std::string>& challenge = {}, int soldiersPerMission = 0,
                       bool missionsStartOn = true) {
    Missions m;
    GameObject& root = w.createObject("Levels");
    root.setActive(false);  // wired first, created together
    m.handler = root.addComponent<Levelshandler>();
    auto add = [&](const std::string& name, std::map<std::string, GameObject*>& into,
                   std::vector<engine::Ref<GameObject>>& list) {
        GameObject& o = w.createObject(name, &root);
        o.setActive(missionsStartOn);
        // The soldiers are added while the root is off, so none counts itself yet. They do so when
        // both root and mission are on.
        for (int i = 0; i < soldiersPerMission; ++i) w.createObject("Soldier", &o).addComponent<NumberedSoldier>();
        into[name] = &o;
        list.emplace_back(&o);
    };
    for (const auto& n : career) add(n, m.career, m.handler->Alllevels);
    for (const auto& n : challenge) add(n, m.challenge, m.handler->ChallengeLevels);
    m.freeWorld = &w.createObject("FreeWorld", &root);
    // Starts off, unlike the missions by default, so a test can see whether something switched it
    // on.
    m.freeWorld->setActive(false);
    m.handler->FreeWorld = m.freeWorld;
    // From here the handler runs, with its lists complete.
    root.setActive(true);
    return m;
}

// Returns the names in the map's alphabetical order, not in the order the missions were made, so
// expected lists have to be sorted before comparing.
std::vector<std::string> activeNames(const std::map<std::string, GameObject*>& objects) {
    std::vector<std::string> out;
    for (const auto& [name, o] : objects)
        if (o->activeSelf()) out.push_back(name);
    return out;
}

struct LevelSetup : testsupport::GameFixture {
    // A fixed seed makes the random picks in these tests the same on each run.
    LevelSetup() { engine::Random::seed(11); }
};

}  // namespace

TEST_F(LevelSetup, SwitchesOnEveryMissionWhoseNameCarriesTheChosenLevel) {
    struct Case {
        const char* label;
        Mode mode;
        int level;
        // The stored state of each bonus level: 0 for not armed, 1 for armed and 2 for already
        // played. Only 1 changes the level number.
        int bonus3, bonus7;
        std::vector<std::string> career, challenge;
        std::vector<std::string> careerOn, challengeOn;
        // An armed bonus level also rewrites CurrentLevel itself, so 3 turns into 100 and 7 into
        // 200 for code that reads it later.
        int levelAfter;
    };
    // The number is the part after the first five characters, up to the first underscore.
    // "Level12_Night" gives 12 and matches level 12, while "Level120" gives 120 and "Level1_2"
    // gives 1. The whole part has to match, so "Level2x" is not level 2.
    const std::vector<Case> cases = {
        {"number after five characters", Mode::Career, 12, 0, 0, {"Level1", "Level12", "Level2"}, {}, {"Level12"}, {}, 12},
        {"suffix after the first underscore", Mode::Career, 12, 0, 0,
         {"Level12_Night", "Level120", "Level1_2"}, {}, {"Level12_Night"}, {}, 12},
        {"every match goes on", Mode::Career, 5, 0, 0, {"Level5", "Level5_B", "Level6"}, {}, {"Level5", "Level5_B"}, {}, 5},
        {"no match leaves no mission", Mode::Career, 9, 0, 0, {"Level1", "Level2"}, {}, {}, {}, 9},
        {"misnamed objects match nothing and stop nothing", Mode::Career, 2, 0, 0,
         {"Lvl", "Level2x", "Level", "Level2"}, {}, {"Level2"}, {}, 2},
        {"armed bonus level 3 plays as 100", Mode::Career, 3, 1, 0,
         {"Level3", "Level100", "Level200"}, {}, {"Level100"}, {}, 100},
        {"bonus level 3 already played", Mode::Career, 3, 2, 0, {"Level3", "Level100"}, {}, {"Level3"}, {}, 3},
        {"armed bonus level 7 plays as 200", Mode::Career, 7, 0, 1, {"Level7", "Level200"}, {}, {"Level200"}, {}, 200},
        {"bonus 7 armed does not touch level 3", Mode::Career, 3, 0, 1, {"Level3", "Level200"}, {}, {"Level3"}, {}, 3},
        // Challenge mode works on its own list and leaves the career missions as the scene has them.
        {"challenge list", Mode::Challenge, 4, 0, 0,
         {"Level4"}, {"Level4_C", "Level3_C"}, {"Level4"}, {"Level4_C"}, 4},
        {"no bonus mapping in challenge mode", Mode::Challenge, 3, 1, 0,
         {"Level3"}, {"Level3_C", "Level100_C"}, {"Level3"}, {"Level3_C"}, 3},
        {"team mode leaves the missions alone", Mode::Team, 2, 0, 0,
         {"Level1", "Level2"}, {"Level2_C"}, {"Level1", "Level2"}, {"Level2_C"}, 2},
        {"free world waits for its target page", Mode::FreeWorld, 2, 0, 0,
         {"Level1", "Level2"}, {}, {"Level1", "Level2"}, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears the statics the previous case changed, such as a CurrentLevel of 100. It has to
        // come before the mode and level are set, or it would wipe them.
        engine::StaticRegistry::resetAll();
        setMode(c.mode);
        LevelselectionPage::CurrentLevel = c.level;
        engine::Prefs::setInt("BonusLevel_3", c.bonus3);
        engine::Prefs::setInt("BonusLevel_7", c.bonus7);
        Missions m = buildMissions(world, c.career, c.challenge);
        driver.advanceFrames(1);

        // Lets the table list names in any order; "Level12" sorts before "Level2" in the map.
        auto sorted = [](std::vector<std::string> v) {
            std::sort(v.begin(), v.end());
            return v;
        };
        EXPECT_EQ(activeNames(m.career), sorted(c.careerOn));
        EXPECT_EQ(activeNames(m.challenge), sorted(c.challengeOn));
        EXPECT_EQ(LevelselectionPage::CurrentLevel, c.levelAfter);
        EXPECT_FALSE(m.freeWorld->activeSelf());
        EXPECT_EQ(Levelshandler::Obj.get(), m.handler);
        // Removes this case's handler and missions, with a frame for it to take effect, so the
        // next case has only its own.
        world.destroy(m.handler->gameObject());
        driver.advanceFrames(1);
    }
}

TEST_F(LevelSetup, FogComesOnInTheSecondAndThirdThemeAndForBonusLevel200) {
    struct Case {
        const char* scene;
        Mode mode;
        int level;
        int bonus7;
        bool fog;
    };
    // Fog needs career mode together with the second or third theme, or bonus level 200. Level 7
    // with its bonus armed becomes 200 and so has fog even in Theme_1, while the same themes in
    // challenge or team mode have none.
    const std::vector<Case> cases = {
        {"Theme_1", Mode::Career, 1, 0, false}, {"Theme_2", Mode::Career, 2, 0, true},
        {"Theme_3", Mode::Career, 3, 0, true},  {"Theme_1", Mode::Career, 7, 1, true},
        {"Theme_2", Mode::Challenge, 3, 0, false}, {"Theme_3", Mode::Team, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " level " + std::to_string(c.level));
        engine::StaticRegistry::resetAll();
        setMode(c.mode);
        LevelselectionPage::CurrentLevel = c.level;
        engine::Prefs::setInt("BonusLevel_7", c.bonus7);
        // Like every scene of the game, it starts without fog; fog is the world's, so the last case's stays otherwise.
        testsupport::ScopedScene scene(c.scene, [](engine::World& w) {
            engine::RenderSettings::of(w).fog = false;
            buildMissions(w, {"Level1", "Level200"});
        });
        ASSERT_TRUE(world.scenes().load(c.scene));
        driver.advanceFrames(2);
        // The load takes effect during the frames above. Checking the name first makes sure that
        // the fog read next belongs to the new scene.
        ASSERT_EQ(world.scenes().activeSceneName(), c.scene);
        EXPECT_EQ(engine::RenderSettings::of(world).fog, c.fog);
    }
}

TEST_F(LevelSetup, FriendlyAgentIsPickedHalfASecondAfterTheMissionsSoldiersNumberedThemselves) {
    UIcontrol::isCareerMode = true;
    UIcontrol::isAiNotToKill = true;
    // The handler must restart the count before the soldiers add to it. If it did not, the count
    // would end at 9 + 5 = 14 and a pick could name a soldier who does not exist.
    UIcontrol::AiNummberIndex = 9;  // left over from the previous level
    LevelselectionPage::CurrentLevel = 1;
    // Five soldiers in the chosen mission, five in one that stays off. The
    // scene keeps its missions off, so only the chosen one's soldiers count.
    buildMissions(world, {"Level1", "Level2"}, {}, 5, false);
    driver.advanceFrames(1);
    EXPECT_EQ(UIcontrol::AiNummberIndex, 5);

    driver.advanceSeconds(0.4);
    // Numbers start at 1, so 0 means that nobody has been picked yet. The two waits, 0.4 s and 0.2
    // s, lie on either side of the half-second delay.
    EXPECT_EQ(UIcontrol::AiPlayerNotToKill, 0);
    driver.advanceSeconds(0.2);
    EXPECT_GE(UIcontrol::AiPlayerNotToKill, 1);
    EXPECT_LE(UIcontrol::AiPlayerNotToKill, 5);
}

TEST_F(LevelSetup, FriendlyAgentIsAnyNumberedSoldierWithEqualChance) {
    // No missions are needed here: the count is set by hand and the pick is called directly,
    // without its delay.
    auto* handler = world.createObject("Levels").addComponent<Levelshandler>();
    UIcontrol::isAiNotToKill = true;
    std::map<int, int> seen;
    constexpr int kPicks = 5000;
    for (int i = 0; i < kPicks; ++i) {
        UIcontrol::AiNummberIndex = 5;
        ASSERT_TRUE(handler->call("AssignGreenAi"));
        ++seen[UIcontrol::AiPlayerNotToKill];
    }
    ASSERT_EQ(seen.size(), 5u);
    // The map is ordered, so its first and last keys are the lowest and highest number drawn. Both
    // ends of 1 to 5 must occur, which would catch a range that is off by one.
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, 5);
    // Each number is expected 5000 / 5 = 1000 times, with 15 percent either way, so 850 to 1150
    // passes.
    for (const auto& [number, count] : seen) EXPECT_NEAR(count, kPicks / 5, kPicks / 5 * 0.15) << number;

    // Outside a not-to-kill mission nobody is picked.
    UIcontrol::isAiNotToKill = false;
    // Set to 0 first, because the loop above left a number behind that would hide whether the call
    // wrote one.
    UIcontrol::AiPlayerNotToKill = 0;
    handler->AssignGreenAi();
    EXPECT_EQ(UIcontrol::AiPlayerNotToKill, 0);
}

TEST_F(LevelSetup, OnlyThePickedSoldiersMarkerTurnsFriendlyAndMissingEntriesAreSkipped) {
    auto* handler = world.createObject("Levels").addComponent<Levelshandler>();
    UIcontrol::isAiNotToKill = true;

    // No mission controller in the scene: the number is picked all the same.
    UIcontrol::AiNummberIndex = 3;
    handler->AssignGreenAi();
    EXPECT_GE(UIcontrol::AiPlayerNotToKill, 1);

    // A controller kept off, so only its list takes part.
    GameObject& hud = world.createObject("HUD");
    hud.setActive(false);
    auto* control = hud.addComponent<UIcontrol>();
    // The controller's object is off, so the static reference is set by hand for the handler to
    // find the list.
    UIcontrol::Obj = control;
    std::vector<MarkerProbe*> markers;
    for (int i = 0; i < 5; ++i) {
        GameObject& soldier = world.createObject("Soldier" + std::to_string(i + 1));
        // The marker sits on a child of the soldier, while the list holds the soldier, so the
        // colour call has to reach down from the listed object.
        markers.push_back(world.createObject("Marker", &soldier).addComponent<MarkerProbe>());
        control->AllAiplayers.emplace_back(&soldier);
    }
    for (int round = 0; round < 20; ++round) {
        for (auto* m : markers) m->coloured = 0;
        UIcontrol::AiNummberIndex = 5;
        handler->AssignGreenAi();
        // Agent numbers start at 1 and list positions at 0: a pick of 3 colours the marker at
        // index 2 and no other.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(markers[size_t(i)]->coloured, i == UIcontrol::AiPlayerNotToKill - 1 ? 1 : 0);
    }

    // More numbered soldiers than the list holds, and a soldier already gone:
    // a pick that lands there colours nobody.
    world.destroy(markers[1]->gameObject().transform().parent()->gameObject());
    driver.advanceFrames(1);
    // Leaves the entries of soldier 1 and of the removed soldier 2. With six numbers to draw from,
    // 2 meets the empty entry and 3 to 6 lie past the end, so only a pick of 1 may colour a
    // marker.
    control->AllAiplayers.resize(2);
    for (int round = 0; round < 30; ++round) {
        for (auto* m : {markers[0]}) m->coloured = 0;
        UIcontrol::AiNummberIndex = 6;
        handler->AssignGreenAi();
        EXPECT_EQ(markers[0]->coloured, UIcontrol::AiPlayerNotToKill == 1 ? 1 : 0);
    }
}

TEST_F(LevelSetup, FreeWorldGoesOnWhenAskedAndPicksItsAgentLater) {
    UIcontrol::isFreeWorldMode = true;
    UIcontrol::isAiNotToKill = true;
    Missions m = buildMissions(world, {"Level1"});
    // Twice the usual delay, to show that in free world no pick is scheduled at the start.
    driver.advanceSeconds(1);
    EXPECT_FALSE(m.freeWorld->activeSelf());
    EXPECT_EQ(UIcontrol::AiPlayerNotToKill, 0);

    // Set after the build, so the later pick has four numbers to choose from although no soldier
    // was created.
    UIcontrol::AiNummberIndex = 4;
    // Switches the free world on and starts the half-second wait, so the pick counts from this
    // call and not from the start of the level.
    ASSERT_TRUE(m.handler->call("EnableFreeWorld"));
    EXPECT_TRUE(m.freeWorld->activeSelf());
    driver.advanceSeconds(0.4);
    EXPECT_EQ(UIcontrol::AiPlayerNotToKill, 0);
    driver.advanceSeconds(0.2);
    EXPECT_GE(UIcontrol::AiPlayerNotToKill, 1);
    EXPECT_LE(UIcontrol::AiPlayerNotToKill, 4);
}

TEST_F(LevelSetup, PlayerStartsAtTheMissionsStartPoint) {
    const engine::Vector3 start{10, 0, 5};
    const engine::Vector3 bodyStart{0, 1, 0};
    // Both points differ from the start point and from the body's first position, so the final
    // position tells which rule was used.
    const engine::Vector3 pointA{1, 2, 3}, pointB{4, 5, 6};
    struct Case {
        const char* label;
        Mode mode;
        bool withPoints;
        bool turned;  // takes the start point's rotation
        bool atAPoint;
    };
    // Career keeps to the start point even when points are given, and only free world uses them.
    // Rotation is taken over in team mode and in free world without points; otherwise the body
    // keeps its own.
    const std::vector<Case> cases = {
        {"career", Mode::Career, true, false, false},
        {"challenge", Mode::Challenge, false, false, false},
        {"free world with points", Mode::FreeWorld, true, false, true},
        {"free world without points", Mode::FreeWorld, false, true, false},
        {"team mode", Mode::Team, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::StaticRegistry::resetAll();
        setMode(c.mode);
        GameObject& body = world.createObject("Player");
        body.transform().setPosition(bodyStart);
        // Set anew in each case, since the statics were cleared above and the previous body was
        // destroyed.
        playercontroller::Obj = body.addComponent<playercontroller>();

        GameObject& a = world.createObject("PointA");
        a.transform().setPosition(pointA);
        GameObject& b = world.createObject("PointB");
        b.transform().setPosition(pointB);
        GameObject& startPoint = world.createObject("Start");
        // Off until position, rotation and points are in place, because the component moves the
        // player as soon as it starts.
        startPoint.setActive(false);
        startPoint.transform().setPosition(start);
        startPoint.transform().setEulerAngles({0, 90, 0});
        auto* setter = startPoint.addComponent<Setplayerposition>();
        if (c.withPoints) setter->PlayerPosi = {&a, &b};
        startPoint.setActive(true);
        driver.advanceFrames(1);

        const engine::Vector3 p = body.transform().position();
        // The choice between the two points is left open, so either is accepted.
        if (c.atAPoint) EXPECT_TRUE(p == pointA || p == pointB) << p.x << "," << p.y << "," << p.z;
        else EXPECT_NEAR(glm::distance(p, start), 0, 1e-4);
        // The body starts unturned and the start point faces 90 degrees, so the angle shows
        // directly whether the rotation was copied.
        EXPECT_NEAR(body.transform().eulerAngles().y, c.turned ? 90 : 0, 1e-3);

        // The body goes too, so the last check below runs with no player left.
        for (GameObject* o : {&body, &a, &b, &startPoint}) world.destroy(*o);
        driver.advanceFrames(1);
    }

    // Without a player the start point does nothing.
    UIcontrol::isCareerMode = true;
    world.createObject("Start").addComponent<Setplayerposition>();
    driver.advanceFrames(1);
}

TEST_F(LevelSetup, CharactersTakeOneOfTheirMaterials) {
    const std::vector<std::string> looks = {"Camo", "Desert", "Urban"};
    std::set<std::string> seen;
    // Thirty draws from three looks, so that each is all but sure to turn up. With equal chances,
    // one would be absent about once in 64,000 runs.
    for (int i = 0; i < 30; ++i) {
        GameObject& body = world.createObject("Soldier");
        auto* renderer = body.addComponent<engine::SkinnedMeshRenderer>();
        // A value outside the list of looks, so a character that was given nothing is caught by
        // the search below.
        renderer->material = "Default";
        auto* looksOf = body.addComponent<Getrandomtextures>();
        looksOf->Objtoassignmat = renderer;
        looksOf->Allmat = looks;
        driver.advanceFrames(1);
        EXPECT_NE(std::find(looks.begin(), looks.end(), renderer->material), looks.end()) << renderer->material;
        seen.insert(renderer->material);
    }
    EXPECT_EQ(seen.size(), looks.size());

    // Nothing to choose from, or no body: the character keeps its look.
    GameObject& plain = world.createObject("Civilian");
    auto* renderer = plain.addComponent<engine::SkinnedMeshRenderer>();
    renderer->material = "Default";
    // This one has a renderer but an empty list, and the next has a list but no renderer. Neither
    // may fail or change a material.
    plain.addComponent<Getrandomtextures>()->Objtoassignmat = renderer;
    world.createObject("Prop").addComponent<Getrandomtextures>()->Allmat = looks;
    driver.advanceFrames(1);
    EXPECT_EQ(renderer->material, "Default");
}

TEST_F(LevelSetup, DetailSwitchesActOnceOnEveryGroupBelowTheRoot) {
    GameObject& root = world.createObject("LevelRoot");
    // The tree below must be complete before the root goes on, since the handler gathers its
    // groups when it starts.
    root.setActive(false);
    auto* lod = root.addComponent<Lodhandler>();
    struct House {
        GameObject* object;
        GameObject *high, *low, *third;
        engine::LODGroup* group;
    };
    std::vector<House> houses;
    for (int i = 0; i < 2; ++i) {
        // Each house hangs below a street of its own, so the groups are two levels down and a
        // search of direct children would miss them.
        GameObject& h = world.createObject("House" + std::to_string(i), &world.createObject("Street", &root));
        // Values in braces are evaluated from left to right, so the children are created in the
        // order high, low, mid. The switch works by child position, so changing this order would
        // change which child goes off.
        House house{&h, &world.createObject("House_High", &h), &world.createObject("House_Low", &h),
                    &world.createObject("House_Mid", &h), h.addComponent<engine::LODGroup>()};
        houses.push_back(house);
    }
    GameObject& plain = world.createObject("Fence", &root);
    // Named like a detail level, but its parent has no LOD group, so the switches must leave it
    // alone.
    GameObject& fenceChild = world.createObject("Fence_High", &plain);
    root.setActive(true);
    driver.advanceFrames(1);
    ASSERT_EQ(lod->Alllodobjects.size(), 2u);

    // The field works as a request: it is set here, carried out in the next frame and put back to
    // false by the handler.
    lod->Disableobjects = true;
    driver.advanceFrames(1);
    EXPECT_FALSE(lod->Disableobjects);
    for (const House& h : houses) {
        EXPECT_FALSE(h.high->activeSelf());
        EXPECT_TRUE(h.low->activeSelf());
        EXPECT_TRUE(h.third->activeSelf());  // only the first two children are detail levels here
    }
    EXPECT_TRUE(fenceChild.activeSelf());

    // A switch acts once: a child switched back on afterwards stays on.
    houses[0].high->setActive(true);
    driver.advanceFrames(1);
    EXPECT_TRUE(houses[0].high->activeSelf());

    // This pair of switches turns the LOD group components off and on, and not the child objects
    // as above.
    lod->Disablelods = true;
    driver.advanceFrames(1);
    for (const House& h : houses) EXPECT_FALSE(h.group->enabled());
    lod->Enablelods = true;
    driver.advanceFrames(1);
    EXPECT_FALSE(lod->Enablelods);
    for (const House& h : houses) EXPECT_TRUE(h.group->enabled());
}
