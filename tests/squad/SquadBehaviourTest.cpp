/*
 * Plays squad soldiers through a walled scene on a navigation mesh and checks where they walk,
 * which state their brain is in and which cover they hold. A test places its soldiers, sets fields
 * of the brain directly, then lets the driver step the world by frames, by seconds, or until a
 * condition holds or a time limit runs out. Such a condition can also sample positions along the
 * way, and one that returns false runs the limit to its end. The wander tests seed the random
 * generator before making their soldiers, so their choices can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "squad/SquadNavScene.h"
#include "support/AllocationCount.h"

using namespace engine;
using namespace squadtest;
using testsupport::flatDistance;

namespace {

// Adds nothing to the scene it derives from; it gives the tests below a suite name of their own.
struct SquadBehaviours : SquadNavScene {};

TEST_F(SquadBehaviours, PatrolWalksItsNodesInOrderAndGoesRoundAgain) {
    Soldier s = walker({{-14, 0, -14}}, SquadAIType::Berserker);
    s.brain->walkSpeed = 6;
    s.brain->idleBehaviour = SquadIdleBehaviour::Patrol;
    // The third leg goes round the wall.
    const std::vector<Vector3> nodes{{-12, 0, -12}, {12, 0, -12}, {-2, 0, 8}};
    for (const Vector3& n : nodes) s.brain->patrolNodes.emplace_back(node(n));

    std::vector<size_t> reached;
    // Taken from the brain rather than assumed to be 0, so a patrol that began at another node
    // would show up in the list of nodes reached.
    size_t last = s.brain->patrolIndex();
    bool throughWall = false;
    // The result is not asserted: if the 60 seconds run out, the list is too short and the
    // comparison below fails. Five departures make one full round and two nodes more, which proves
    // the wrap from node 2 back to node 0.
    driver.advanceUntil(
        [&] {
            // Latched, so a single sample inside the wall is remembered until the check after the
            // walk.
            throughWall |= testsupport::inWall(where(s));
            if (s.brain->patrolIndex() != last) {
                // Counted on when it stands at the node it leaves.
                EXPECT_LT(flatDistance(where(s), nodes[last]), 1.0f) << "left node " << last << " early";
                // Records the node being left, not the next one: when the index goes from 0 to 1,
                // a 0 is added.
                reached.push_back(last);
                last = s.brain->patrolIndex();
            }
            return reached.size() >= 5;
        },
        60);
    EXPECT_EQ(reached, (std::vector<size_t>{0, 1, 2, 0, 1}));
    EXPECT_FALSE(throughWall);
    // Patrol is one of the idle behaviours, so walking the round leaves the state at Idle.
    EXPECT_EQ(s.brain->behaviourState(), SquadBehaviourState::Idle);
}

TEST_F(SquadBehaviours, PatrolWithoutNodesKeepsToTheKeyTransformAndSkipsLostNodes) {
    Soldier s = walker({{-14, 0, -14}}, SquadAIType::Tactical);
    s.brain->walkSpeed = 6;
    s.brain->idleBehaviour = SquadIdleBehaviour::Patrol;
    // With no patrol nodes this is the place to go. It lies about 22 units away, under 4 seconds
    // in a straight line at 6 units a second, so 8 seconds leave time to spare.
    s.brain->keyTransform = node({8, 0, -12});
    driver.advanceSeconds(8);
    EXPECT_LT(flatDistance(where(s), {8, 0, -12}), 1.0f);

    // A node destroyed under it is stepped over, not walked to forever.
    GameObject* gone = node({-12, 0, -12});
    // Both nodes are put in the list while they exist, so the list keeps two entries and the first
    // one refers to a destroyed object afterwards.
    s.brain->patrolNodes = {Ref<GameObject>(gone), Ref<GameObject>(node({-4, 0, -14}))};
    world.destroy(*gone);
    // Starts the patrol over on the new list, after the node has gone, so the lost entry is the
    // first one it meets.
    s.brain->RestartDefaultBehaviours();
    driver.advanceSeconds(8);
    EXPECT_LT(flatDistance(where(s), {-4, 0, -14}), 1.0f);
}

TEST_F(SquadBehaviours, WanderStaysOnTheMeshAndNearItsKeyTransform) {
    // The wander points are random, and the bounds and counts below are checked against the walk
    // that this seed gives.
    Random::seed(11);
    Soldier s = walker({{1, 0, -2}}, SquadAIType::Berserker);
    s.brain->walkSpeed = 5;
    s.brain->idleBehaviour = SquadIdleBehaviour::Wander;
    s.brain->wanderRadius = 7;
    const Vector3 centre{2, 0, 3};
    s.brain->keyTransform = node(centre);

    float farthest = 0;
    std::vector<Vector3> stops;
    driver.advanceUntil(
        [&] {
            const Vector3 p = where(s);
            EXPECT_FALSE(testsupport::inWall(p)) << p.x << ", " << p.z;
            EXPECT_FALSE(testsupport::inPen(p)) << p.x << ", " << p.z;
            // The query looks no farther than 0.3 from the soldier, so an empty result means it
            // has strayed from the mesh by more than that.
            EXPECT_TRUE(nav.closestPoint(p, 0.3f).has_value()) << "off the mesh at " << p.x << ", " << p.z;
            const NavMeshAgent& a = agentOf(s);
            // A change of more than 0.1 counts as a new choice, which keeps one destination from
            // being listed twice. The empty test must come first, because back() needs an element.
            if (a.hasDestination() && (stops.empty() || flatDistance(stops.back(), a.destination()) > 0.1f))
                stops.push_back(a.destination());
            farthest = std::max(farthest, flatDistance(p, centre));
            // There is nothing to wait for: the full 30 seconds are sampled.
            return false;
        },
        30);
    // It kept choosing new places, all within its radius of the key, on both
    // sides of the wall it started beside.
    ASSERT_GE(stops.size(), 5u);
    // The radius of 7 plus 0.3 of slack.
    for (const Vector3& d : stops) EXPECT_LE(flatDistance(d, centre), 7.3f);
    // The soldier starts at z = -2, so a stop with z above 0 lies on the far side of the wall from
    // it.
    EXPECT_TRUE(std::any_of(stops.begin(), stops.end(), [](const Vector3& d) { return d.z < 0; }));
    EXPECT_TRUE(std::any_of(stops.begin(), stops.end(), [](const Vector3& d) { return d.z > 0; }));
    // Looser than the bound on the stops, because this one covers the way between them, and a
    // route round the wall may swing outside the radius.
    EXPECT_LE(farthest, 8.5f);
}

// A second game in the same process (a benchmark's next run, a restart)
// plays as the first did on the same seed: when each soldier decides, and
// where it goes.
struct WanderRun : SquadNavScene {
    // GoogleTest declares this as pure virtual. The fixture is built here as an ordinary local
    // object instead of being run by the framework, so it needs a body to be instantiable.
    void TestBody() override {}
};

// Plays ten seconds with three wandering soldiers and returns their changes of destination in the
// order seen, with the world time of each. Keeping the time lets a caller compare when a soldier
// decided as well as where it went.
std::vector<std::pair<double, Vector3>> wanderWithSeed(uint64_t seed) {
    // Seeded before the scene exists, so numbers drawn while the world and soldiers are being made
    // come from the seed too.
    Random::seed(seed);
    // Local to the call, so its world is gone on return and the next call builds another in the
    // same process.
    WanderRun run;
    std::vector<Soldier> soldiers;
    for (float x : {-6.0f, 1.0f, 6.0f}) {
        Soldier s = run.walker({{x, 0, -2}}, SquadAIType::Berserker);
        s.brain->idleBehaviour = SquadIdleBehaviour::Wander;
        s.brain->wanderRadius = 6;
        soldiers.push_back(s);
    }
    std::vector<std::pair<double, Vector3>> stops(soldiers.size(), {0, Vector3{0}});
    std::vector<std::pair<double, Vector3>> all;
    run.driver.advanceUntil(
        [&] {
            for (size_t i = 0; i < soldiers.size(); ++i) {
                const NavMeshAgent& a = SquadNavScene::agentOf(soldiers[i]);
                // Compared exactly, without a tolerance: the two runs are meant to agree to the
                // last bit.
                if (a.hasDestination() && a.destination() != stops[i].second) {
                    stops[i] = {run.world.time(), a.destination()};
                    all.push_back(stops[i]);
                }
            }
            return false;
        },
        10);
    return all;
}

TEST(SquadDeterminism, ASecondWorldOfTheProcessPlaysTheSameGameOnTheSameSeed) {
    const auto first = wanderWithSeed(11);
    // Guards the comparison below, which two empty lists would also pass.
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(wanderWithSeed(11), first);
}

TEST_F(SquadBehaviours, ABerserkerChargesTheEnemyItSees) {
    // The setup gives position, heading in degrees, team and the teams it fights. This one is on
    // team 1 against team 0, and the walker is the reverse, so they are enemies both ways.
    Soldier enemy = soldier({{10, 0, -12}, -90, 1, {0}}, "enemy");
    Soldier s = walker({{-15, 0, -12}, 90, 0, {1}}, SquadAIType::Berserker);
    driver.advanceFrames(1);
    // One frame is too early to have engaged, so the charge that follows comes from noticing the
    // enemy and not from the way the soldier was made.
    EXPECT_EQ(s.brain->behaviourState(), SquadBehaviourState::Idle);
    ASSERT_TRUE(driver.advanceUntil([&] { return flatDistance(where(s), where(enemy)) < 3.f; }, 15));
    EXPECT_TRUE(s.brain->IsEngaging());
    EXPECT_EQ(s.brain->currentTarget(), enemy.target);
    // Ran, not walked, and stopped short of running into it.
    EXPECT_FLOAT_EQ(agentOf(s).speed, s.brain->runSpeed);
    driver.advanceSeconds(2);
    // Two more seconds would bring a soldier that kept running right up to the enemy. The half
    // unit is slack for stopping.
    EXPECT_GE(flatDistance(where(s), where(enemy)), s.brain->closeInDistance - 0.5f);
}

TEST_F(SquadBehaviours, ATacticalSoldierTakesTheCoverThatHidesItFromTheEnemy) {
    Soldier enemy = soldier({{0, 0, 12}, 180, 1, {0}}, "enemy");
    // Seen past the wall's end; the open spot is nearer the enemy than the
    // real cover but would hide nothing.
    Soldier s = walker({{16, 0, -14}, -30, 0, {1}}, SquadAIType::Tactical);
    // This spot is 10 units from the enemy and the one behind the wall about 13.7, so a choice by
    // distance to the enemy alone would take the wrong one.
    SquadCoverPoint* open = cover({-8, 0, 6}, "Open");
    SquadCoverPoint* wall = cover({2, 0, -1.5f}, "Behind the wall");
    ASSERT_TRUE(driver.advanceUntil([&] { return s.brain->HasTarget(); }, 2));

    // Being near is not enough, as the soldier could still be walking past; the agent must also
    // have no distance left to go.
    ASSERT_TRUE(driver.advanceUntil(
        [&] { return flatDistance(where(s), wall->position()) < 0.7f && agentOf(s).remainingDistance() == 0; }, 12));
    auto* finder = s.root->getComponent<SquadCoverFinder>();
    EXPECT_EQ(finder->current(), wall);
    EXPECT_TRUE(wall->isTaken());
    EXPECT_FALSE(open->isTaken());
    // A ray of its own from the enemy's eyes to the soldier's head in cover
    // meets the wall first.
    const Vector3 eye = enemy.target->aimPosition();
    const Vector3 head = wall->hiddenPoint();
    RaycastHit hit;
    // The ray is as long as the way from eye to head, so whatever it hits stands between the two.
    ASSERT_TRUE(PhysicsWorld::of(world).raycast(eye, head - eye, glm::length(head - eye), squads->targetLayerMask, hit));
    EXPECT_EQ(hit.gameObject->name(), "Wall");
    // The nearer spot was passed over because it is in plain view.
    EXPECT_FALSE(finder->Hides(*open, eye, enemy.root));
}

TEST_F(SquadBehaviours, AnOverrideEndsOnArrivalAndTheDefaultsStartOver) {
    Soldier s = walker({{-14, 0, -14}}, SquadAIType::Berserker);
    s.brain->walkSpeed = 6;
    s.brain->runSpeed = 6;
    s.brain->idleBehaviour = SquadIdleBehaviour::Patrol;
    s.brain->patrolNodes = {Ref<GameObject>(node({-12, 0, -12})), Ref<GameObject>(node({12, 0, -12}))};
    // Waits until the soldier is on its way to node 1. Otherwise starting over at node 0 could not
    // be told from carrying on.
    ASSERT_TRUE(driver.advanceUntil([&] { return s.brain->patrolIndex() == 1; }, 10));

    const Vector3 there{-10, 0, 10};
    s.brain->OverrideMoveTo(there);
    EXPECT_TRUE(s.brain->HasOverride());
    ASSERT_TRUE(driver.advanceUntil([&] { return !s.brain->HasOverride(); }, 20));
    EXPECT_LT(flatDistance(where(s), there), 1.0f);
    EXPECT_EQ(s.brain->behaviourState(), SquadBehaviourState::Idle);
    // Back to the first node, not on to the one it was walking to.
    EXPECT_EQ(s.brain->patrolIndex(), 0u);
    driver.advanceSeconds(1);
    ASSERT_TRUE(agentOf(s).hasDestination());
    EXPECT_LT(flatDistance(agentOf(s).destination(), {-12, 0, -12}), 1.0f);

    // Ended early by order: the same restart, at once.
    s.brain->OverrideMoveTo({10, 0, 10});
    // Too short to arrive: at 6 units a second it covers at most 3.6 units, and the point is more
    // than 10 away.
    driver.advanceSeconds(0.6);
    s.brain->EndOverrideBehaviour();
    // Read without stepping a frame, so the state must change within the call itself.
    EXPECT_EQ(s.brain->behaviourState(), SquadBehaviourState::Idle);
    driver.advanceSeconds(1);
    EXPECT_LT(flatDistance(agentOf(s).destination(), {-12, 0, -12}), 1.0f);
}

TEST_F(SquadBehaviours, ADisabledBrainHoldsItsSoldierStillUntilEnabled) {
    Soldier s = walker({{-14, 0, -14}}, SquadAIType::Berserker);
    s.brain->idleBehaviour = SquadIdleBehaviour::Patrol;
    // A single node 26 units off makes one long walk, so a standstill points to the disabled brain
    // and not to an arrival.
    s.brain->patrolNodes = {Ref<GameObject>(node({12, 0, -14}))};
    driver.advanceSeconds(2);
    s.brain->setEnabled(false);
    const Vector3 held = where(s);
    driver.advanceSeconds(2);
    EXPECT_LT(flatDistance(where(s), held), 0.3f);
    s.brain->setEnabled(true);
    driver.advanceSeconds(2);
    EXPECT_GT(flatDistance(where(s), held), 2.f);
}

TEST_F(SquadBehaviours, AnOverrideToNowhereGivesWayToTheDefaults) {
    Soldier s = walker({{-14, 0, -14}}, SquadAIType::Berserker);
    // Created before the order is given, so that it is listening when the warning is logged.
    LogCapture log;
    s.brain->OverrideMoveTo({300, 0, 300});
    driver.advanceSeconds(1);
    EXPECT_FALSE(s.brain->HasOverride());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "cannot walk to its override point"));
}

TEST_F(SquadBehaviours, StartEngagingHuntsAnEnemyOutOfSight) {
    // Behind the wall: never seen from where the soldier stands.
    Soldier enemy = soldier({{0, 0, 4}, 0, 1, {0}}, "enemy");
    // Heading 180 looks towards -Z while the enemy is at z = 4, so the soldier has its back to it
    // as well as the wall between them.
    Soldier s = walker({{0, 0, -4}, 180, 0, {1}}, SquadAIType::Berserker);
    driver.advanceSeconds(1);
    EXPECT_FALSE(s.brain->HasTarget());
    EXPECT_EQ(s.brain->behaviourState(), SquadBehaviourState::Idle);
    // Engages without a target: the state changes at once, though nothing has been seen.
    s.brain->StartEngaging();
    EXPECT_TRUE(s.brain->IsEngaging());
    // Less than 4 from an enemy at z = 4 means z above 0, so the soldier must have come round to
    // the enemy's side.
    ASSERT_TRUE(driver.advanceUntil([&] { return flatDistance(where(s), where(enemy)) < 4.f; }, 15));
    EXPECT_FALSE(testsupport::inWall(where(s)));
}

TEST_F(SquadBehaviours, ReinitialiseStartsPerceptionAndDecisionOverAsWhenCreated) {
    Soldier enemy = soldier({{0, 0, 12}, 180, 1, {0}}, "enemy");
    Soldier s = walker({{16, 0, -14}, -30, 0, {1}}, SquadAIType::Tactical);
    s.brain->idleBehaviour = SquadIdleBehaviour::Patrol;
    s.brain->patrolNodes = {Ref<GameObject>(node({16, 0, -18})), Ref<GameObject>(node({16, 0, -8}))};
    SquadCoverPoint* c = cover({2, 0, -1.5f});
    const float created = s.brain->noticeDistance;
    ASSERT_TRUE(driver.advanceUntil([&] { return s.brain->IsEngaging(); }, 3));
    driver.advanceSeconds(1);
    // A held cover and a set destination give the restart something to clear; without them the
    // checks after it would prove nothing.
    ASSERT_TRUE(c->isTaken());
    ASSERT_TRUE(agentOf(s).hasDestination());

    enemy.root->setActive(false);  // out of the scene while it starts over
    s.brain->Reinitialise();
    // These checks run before another frame, so they show what the call clears by itself and not
    // what the loops do later.
    EXPECT_EQ(s.brain->behaviourState(), SquadBehaviourState::Idle);
    EXPECT_FALSE(s.brain->HasTarget());
    EXPECT_EQ(s.brain->patrolIndex(), 0u);
    EXPECT_FALSE(agentOf(s).hasDestination());
    EXPECT_EQ(s.root->getComponent<SquadCoverFinder>()->current(), nullptr);
    EXPECT_FALSE(c->isTaken());
    EXPECT_FLOAT_EQ(s.brain->noticeDistance, created * created);
    // And the loops run again: it patrols.
    driver.advanceSeconds(1);
    ASSERT_TRUE(agentOf(s).hasDestination());
    EXPECT_LT(flatDistance(agentOf(s).destination(), {16, 0, -18}), 1.0f);
}

TEST_F(SquadBehaviours, ADeadSoldierStopsWalkingAndLetsGoOfItsCover) {
    Soldier enemy = soldier({{0, 0, 12}, 180, 1, {0}}, "enemy");
    Soldier s = walker({{16, 0, -14}, -30, 0, {1}}, SquadAIType::Tactical);
    SquadCoverPoint* c = cover({2, 0, -1.5f});
    // Kept, as in team mode, to be asked afterwards.
    s.health->destroyBodyOnDeath = false;
    ASSERT_TRUE(driver.advanceUntil([&] { return c->isTaken(); }, 3));
    s.health->Die();
    EXPECT_EQ(s.brain->behaviourState(), SquadBehaviourState::Dead);
    EXPECT_FALSE(c->isTaken());
    const Vector3 fell = where(s);
    driver.advanceSeconds(2);
    EXPECT_LT(flatDistance(where(s), fell), 0.3f);
    // Orders given after death must change nothing: the state stays Dead and no target is taken
    // up.
    s.brain->StartEngaging();
    s.brain->OverrideMoveTo({0, 0, -10});
    EXPECT_EQ(s.brain->behaviourState(), SquadBehaviourState::Dead);
    EXPECT_FALSE(s.brain->HasTarget());
    // The enemy is still there to be targeted, so the missing target is due to the soldier's
    // death.
    EXPECT_TRUE(enemy.target->alive);
}

TEST_F(SquadBehaviours, SteadyFramesOfTwentyWalkingFightingSoldiersAllocateNothing) {
    Random::seed(3);
    std::vector<Soldier> all;
    for (int i = 0; i < 20; ++i) {
        // Two ranks of ten face each other. For i = 13 the soldier stands at x = -3, z = 16 with
        // heading 180, on team 1 against team 0.
        const bool south = i < 10;
        Soldier s = walker({{float(i % 10) * 2.f - 9, 0, south ? -12.f : 16.f}, south ? 0.f : 180.f, south ? 0 : 1,
                            {south ? 1 : 0}},
                           i % 2 ? SquadAIType::Tactical : SquadAIType::Berserker);
        // Not wander: each new wander point costs the mesh query a buffer
        // (a pick every few seconds, not a frame's work).
        s.brain->idleBehaviour = i % 3 == 0 ? SquadIdleBehaviour::Search : SquadIdleBehaviour::Patrol;
        s.brain->keyTransform = node({float(i) - 10, 0, south ? -16.f : 18.f});
        // A lane along X for each soldier, from z = -10 for the first to z = 9 for the last, so
        // their rounds differ.
        s.brain->patrolNodes = {Ref<GameObject>(node({-15, 0, float(i) - 10})), Ref<GameObject>(node({15, 0, float(i) - 10}))};
        all.push_back(s);
    }
    // The spots run from x = -10 to 10 in steps of 4 and alternate between z = -1.5 and 1.5, which
    // gives both teams some cover.
    for (int i = 0; i < 6; ++i) cover({float(i) * 4 - 10, 0, i % 2 ? 1.5f : -1.5f});
    // Time to warm up: allocations made while soldiers start out and buffers first grow fall
    // before the count begins.
    driver.advanceSeconds(3);
    // Fighting by now, not only walking their rounds.
    ASSERT_GE(std::count_if(all.begin(), all.end(), [](const Soldier& s) { return s.brain->IsEngaging(); }), 4);
    // Read after the check above, so that nothing but the two seconds of play lies between the two
    // readings.
    const long before = testsupport::allocationCount();
    driver.advanceSeconds(2);
    EXPECT_EQ(testsupport::allocationCount() - before, 0);
}

}  // namespace
