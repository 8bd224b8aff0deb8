// Every career mission as a sniper finds it at the start point: soldiers of
// its own only, each one counted, standing on the navigation mesh and in
// plain sight of the scope; civilians walking; the finish where there is one.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

#include "content/CareerMissions.h"
#include "content/Content.h"
#include "content/LevelTables.h"
#include "enemies/AIplayercontrol.h"
#include "enemies/CheckMapobject.h"
#include "enemies/CivilianController.h"
#include "enemies/CreateAIplayer.h"
#include "enemies/SoldierHealth.h"
#include "menus/LevelselectionPage.h"
#include "mission/UIcontrol.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/squad/SquadCoverPoint.h"
#include "platform/ui/Text.h"
#include "player/playercontroller.h"
#include "player/raycastfire.h"
#include "support/GameFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

struct CareerMissions : testsupport::GameFixture {
    void start(int level) {
        content::registerAll();
        UIcontrol::isCareerMode = true;
        LevelselectionPage::CurrentLevel = level;
        ASSERT_TRUE(world.scenes().load(fmt::format("Theme_{}", content::kCareerTheme[size_t(level - 1)])));
        driver.advanceSeconds(1);
    }

    std::vector<AIplayercontrol*> soldiers() const {
        std::vector<AIplayercontrol*> out;
        for (const auto& enemy : UIcontrol::Obj->AllAiplayers)
            if (AIplayercontrol* ai = enemy ? enemy->getComponent<AIplayercontrol>() : nullptr) out.push_back(ai);
        return out;
    }
};

// What the scope sees first along the line from the eye to `target`.
GameObject* firstInSight(const Vector3& eye, const Vector3& target) {
    engine::RaycastHit hit;
    const Vector3 d = target - eye;
    const float length = engine::math::magnitude(d);
    if (!engine::Physics::raycast(eye, d / length, length + 1, ~(1u << 9), hit) || !hit.collider) return nullptr;
    return &hit.collider->gameObject();
}

}  // namespace

TEST_F(CareerMissions, EveryMissionHasItsOwnSoldiersCountedOnTheMeshAndInSight) {
    for (int level = 1; level <= 20; ++level) {
        if (content::hasSquads(level)) continue;
        SCOPED_TRACE(fmt::format("career level {}", level));
        start(level);
        ASSERT_TRUE(UIcontrol::Obj);
        const std::vector<AIplayercontrol*> list = soldiers();
        ASSERT_GE(list.size(), 3u);
        EXPECT_EQ(UIcontrol::Leveltarget, int(list.size())) << "every soldier of the mission is a kill to make";
        EXPECT_EQ(list.size(), UIcontrol::Obj->AllAiplayers.size()) << "no other mission's soldiers are listed";

        engine::Physics::syncTransforms();
        const Vector3 eye = raycastfire::_instance->Cam->transform().position();
        for (AIplayercontrol* s : list) {
            SCOPED_TRACE(s->gameObject().name());
            EXPECT_TRUE(s->gameObject().activeInHierarchy());
            EXPECT_TRUE(s->Currentagent && s->Currentagent->isOnNavMesh());
            const engine::Transform* head = s->transform().find("Head");
            ASSERT_NE(head, nullptr);
            GameObject* seen = firstInSight(eye, head->position());
            EXPECT_EQ(seen, &head->gameObject()) << "the head is in plain sight of the start point, not behind "
                                                 << (seen ? seen->name() : "nothing");
            ASSERT_FALSE(s->Hidepoints.empty());
            ASSERT_TRUE(s->Hidepoints[0]);
            const Vector3 cover = s->Hidepoints[0]->transform().position() + Vector3{0, 1.66f, 0};
            // Another soldier may stand in the way at the start; scenery may not.
            GameObject* blocker = firstInSight(eye, cover);
            EXPECT_TRUE(!blocker || blocker->layer() == 10)
                << "a soldier crouching at its hiding point can still be seen, not behind " << blocker->name();
        }
        for (CivilianController* c : world.findObjectsOfType<CivilianController>()) {
            EXPECT_TRUE(c->navi && c->navi->isOnNavMesh()) << c->gameObject().name();
            EXPECT_FALSE(c->destinationNodes.empty());
        }
        world.scenes().load("Menu");
        driver.advanceFrames(2);
    }
}

namespace {

struct SquadLevel {
    int level;
    const char* variant;
};
const SquadLevel kSquadLevels[] = {{5, "order"},  {8, "order"},  {12, "order"}, {15, "order"}, {7, "agent"}, {13, "agent"},
                                   {17, "agent"}, {6, "timer"},  {10, "timer"}, {14, "timer"}, {18, "timer"}};

// No scenery between the start point's eye and `to` (people come and go).
bool clearFromScene(const Vector3& eye, const Vector3& to, std::string& blocker) {
    constexpr uint32_t kScenery = 1u << 0;
    const Vector3 d = engine::math::normalized(to - eye);
    Vector3 from = eye;
    for (int passed = 0; passed < 8; ++passed) {
        engine::RaycastHit hit;
        const float length = engine::math::magnitude(to - from) - 0.05f;
        if (length <= 0 || !engine::Physics::raycast(from, d, length, kScenery, hit) || !hit.collider) return true;
        GameObject& o = hit.collider->gameObject();
        if (!o.transform().root().gameObject().compareTag("civilian")) {
            blocker = o.name();
            return false;
        }
        from = hit.point + d * 0.05f;
    }
    return true;
}

}  // namespace

// A squad mission as the sniper finds it at the start point: its spawn
// points and nobody else's, the level's soldier health on the controller,
// every soldier's head in plain sight where it starts and over every crate
// it may crouch behind, all on ground it can walk.
TEST_F(CareerMissions, EverySquadMissionIsWinnableFromTheStartPoint) {
    for (const SquadLevel& l : kSquadLevels) {
        SCOPED_TRACE(fmt::format("career level {} ({})", l.level, l.variant));
        ASSERT_TRUE(content::hasSquads(l.level));
        start(l.level);
        ASSERT_TRUE(UIcontrol::Obj);
        ASSERT_EQ(UIcontrol::Obj->LevelHealthvalues.size(), 20u);
        EXPECT_GE(UIcontrol::Obj->LevelHealthvalues[size_t(l.level - 1)], 100);
        EXPECT_TRUE(soldiers().empty()) << "no scripted stand-ins left";

        const std::vector<CreateAIplayer*> spawners = world.findObjectsOfType<CreateAIplayer>();
        EXPECT_EQ(int(spawners.size()), content::squadCount(l.level));
        EXPECT_GE(spawners.size(), 4u);

        engine::NavMesh& nav = engine::NavMesh::of(world);
        if (!nav.hasMesh()) {
            ASSERT_TRUE(nav.buildFromScene(world));
        }
        engine::Physics::syncTransforms();
        const Vector3 eye = raycastfire::_instance->Cam->transform().position();
        const float scopeReach = 100;
        for (CreateAIplayer* s : spawners) {
            SCOPED_TRACE(s->gameObject().name());
            const Vector3 at = s->transform().position();
            EXPECT_LT(engine::math::magnitude(at - eye), scopeReach);
            EXPECT_TRUE(nav.closestPoint(at, 0.5f)) << "spawned off the walkable ground";
            std::string blocker;
            EXPECT_TRUE(clearFromScene(eye, at + Vector3{0, 1.62f, 0}, blocker)) << "head behind " << blocker;
            if (s->Patrolingnode) {
                const Vector3 node = s->Patrolingnode->transform().position();
                EXPECT_TRUE(nav.closestPoint(node, 0.5f)) << "patrols off the walkable ground";
                EXPECT_TRUE(clearFromScene(eye, node + Vector3{0, 1.62f, 0}, blocker)) << "patrols behind " << blocker;
            }
        }
        // Cover hides a soldier from the finder's check, never his head
        // from the scope.
        for (engine::SquadCoverPoint* c : world.findObjectsOfType<engine::SquadCoverPoint>()) {
            if (c->transform().position().z > 25) continue;  // the yard's far crates: out of any fight's way
            SCOPED_TRACE(c->gameObject().name());
            std::string blocker;
            EXPECT_FALSE(clearFromScene(eye, c->hiddenPoint(), blocker)) << "a cover that hides nothing";
            EXPECT_TRUE(clearFromScene(eye, c->position() + Vector3{0, 1.62f, 0}, blocker)) << "head behind " << blocker;
        }
        world.scenes().load("Menu");
        driver.advanceFrames(2);
    }
}

// Kill in order: the numbers (the spawn order) are no left-to-right nor
// right-to-left sweep of the yard, so the player must read them.
TEST_F(CareerMissions, KillInOrderNumbersAreNoSweepOfTheYard) {
    for (int level : {5, 8, 12, 15}) {
        SCOPED_TRACE(fmt::format("career level {}", level));
        start(level);
        std::vector<float> xs;
        for (CreateAIplayer* s : world.findObjectsOfType<CreateAIplayer>()) xs.push_back(s->transform().position().x);
        ASSERT_GE(xs.size(), 4u);
        EXPECT_FALSE(std::is_sorted(xs.begin(), xs.end()));
        EXPECT_FALSE(std::is_sorted(xs.rbegin(), xs.rend()));
        world.scenes().load("Menu");
        driver.advanceFrames(2);
    }
}

// Loaded as the level selection leaves it, a squad mission spawns one
// soldier per spawn point, numbered in the order of the spawn points (the
// order a kill-in-order mission wants), and counts them into its target:
// all of them, or all but the agent. The numbers float over the soldiers
// only where the order matters; the agent is one of them and shows cyan.
TEST_F(CareerMissions, SquadMissionsNumberTheirSoldiersAndCountThemIn) {
    for (const SquadLevel& l : kSquadLevels) {
        SCOPED_TRACE(fmt::format("career level {} ({})", l.level, l.variant));
        LevelselectionPage::ApplyMissionVariant(l.level);
        start(l.level);
        const std::vector<CreateAIplayer*> spawners = world.findObjectsOfType<CreateAIplayer>();
        const int n = content::squadCount(l.level);
        ASSERT_EQ(int(spawners.size()), n);
        std::vector<int> numbers;
        for (CreateAIplayer* s : spawners) {
            SCOPED_TRACE(s->gameObject().name());
            ASSERT_TRUE(s->obj);
            auto* health = s->obj->getComponent<SoldierHealth>();
            ASSERT_NE(health, nullptr);
            numbers.push_back(health->AiRandomNumber);
            EXPECT_EQ(health->health, float(UIcontrol::Obj->LevelHealthvalues[size_t(l.level - 1)]));
            auto* agent = s->obj->getComponent<engine::NavMeshAgent>();
            EXPECT_TRUE(agent && agent->isOnNavMesh());
            ASSERT_TRUE(health->AiNumberCount);
            const bool shown = health->AiNumberCount->gameObject().activeInHierarchy();
            EXPECT_EQ(shown, std::string(l.variant) == "order");
            if (shown) {
                EXPECT_EQ(health->AiNumberCount->text, std::to_string(health->AiRandomNumber));
            }
        }
        std::vector<int> inOrder;
        for (int i = 1; i <= n; ++i) inOrder.push_back(i);
        EXPECT_EQ(numbers, inOrder) << "numbered as the spawn points stand in the mission";
        const bool agentLevel = std::string(l.variant) == "agent";
        // A gunship that ends the mission is one kill more.
        const int gunship = content::hasHelicopter(l.level) ? 1 : 0;
        EXPECT_EQ(UIcontrol::Leveltarget, (agentLevel ? n - 1 : n) + gunship);
        // The agent is picked on the level's own clock, which the briefing stops.
        UIcontrol::Obj->CloseTargetPage();
        driver.advanceSeconds(0.1);
        if (agentLevel) {
            ASSERT_GE(UIcontrol::AiPlayerNotToKill, 1);
            ASSERT_LE(UIcontrol::AiPlayerNotToKill, n);
            const GameObject& agent = *spawners[size_t(UIcontrol::AiPlayerNotToKill - 1)]->obj;
            const auto* marker = agent.getComponent<CheckMapobject>();
            ASSERT_TRUE(marker && marker->MiniMap);
            EXPECT_EQ(marker->MiniMap->color, (engine::Color{0, 1, 1, 1}));
        }
        world.scenes().load("Menu");
        driver.advanceFrames(2);
    }
}

// The briefing comes up half a second into a mission; a soldier who already
// faces the player must not have hurt him by then.
TEST_F(CareerMissions, NoSquadSoldierHurtsThePlayerBeforeTheBriefingIsUp) {
    for (const SquadLevel& l : kSquadLevels) {
        SCOPED_TRACE(fmt::format("career level {} ({})", l.level, l.variant));
        LevelselectionPage::ApplyMissionVariant(l.level);
        content::registerAll();
        UIcontrol::isCareerMode = true;
        LevelselectionPage::CurrentLevel = l.level;
        ASSERT_TRUE(world.scenes().load(fmt::format("Theme_{}", content::kCareerTheme[size_t(l.level - 1)])));
        driver.advanceFrames(1);
        ASSERT_TRUE(playercontroller::Obj);
        const float full = playercontroller::Obj->hitpoints;
        ASSERT_TRUE(driver.advanceUntil([] { return engine::Time::timeScale() == 0; }, 2));
        EXPECT_GE(playercontroller::Obj->hitpoints, full);
        world.scenes().load("Menu");
        engine::Time::setTimeScale(1);
        driver.advanceFrames(2);
    }
}
