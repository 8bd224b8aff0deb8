/*
 * Walks agents over navigation meshes in a headless world and checks routes, arrival, holding
 * still, warping, crowding and mesh rebuilds. A typical test builds a mesh, places an agent, gives
 * it a destination and steps frames while sampling its position and remaining distance. A
 * remaining distance of exactly zero counts as arrival only while a destination is set, since an
 * agent without one can report zero too. The last test also brings in physics and checks that a
 * ray finds a walking object's collider where the object stands.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/FrameDriver.h"
#include "support/NavCourtyard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

using namespace engine;

namespace {

using testsupport::courtyard;
using testsupport::flatDistance;
using testsupport::inWall;

// The driver and the mesh reference are both bound to the world, so the world has to stay declared
// first.
struct NavAgents : ::testing::Test {
    World world;
    HeadlessDriver driver{world};
    NavMesh& nav = NavMesh::of(world);

    // The object is moved into place before the agent component is added, so the agent starts at
    // that spot and not at the origin. The object belongs to the world; the reference is good
    // until that object is destroyed.
    NavMeshAgent& makeAgent(const Vector3& at, float speed = 4) {
        GameObject& o = world.createObject("walker");
        o.transform().setPosition(at);
        auto* a = o.addComponent<NavMeshAgent>();
        a->speed = speed;
        return *a;
    }
    // Frames until the agent has arrived; false after `seconds`.
    bool walk(NavMeshAgent& a, double seconds, const std::function<void()>& eachFrame = {}) {
        // The sampling callback runs inside the condition and before the arrival check, so the
        // frame of arrival is sampled as well.
        return driver.advanceUntil(
            [&] {
                // The default is an empty function, and calling that would throw.
                if (eachFrame) eachFrame();
                // Both halves are needed: an agent that has lost its destination also reports 0
                // and would otherwise pass for arrived.
                return a.hasDestination() && a.remainingDistance() == 0;
            },
            seconds);
    }
};

TEST_F(NavAgents, WalksAroundAnObstacleWithAFallingRemainingDistance) {
    ASSERT_TRUE(nav.build(courtyard()));
    NavMeshAgent& a = makeAgent({0, 0, -8});
    driver.advanceFrames(1);
    ASSERT_TRUE(a.isOnNavMesh());
    ASSERT_TRUE(a.SetDestination({0, 0, 8}));
    // No path yet: the straight distance, never zero or infinite.
    EXPECT_NEAR(a.remainingDistance(), 16, 0.3f);
    EXPECT_TRUE(a.pathPending());

    std::vector<float> remaining;
    bool crossedWall = false;
    ASSERT_TRUE(walk(a, 20, [&] {
        // Until a path is found the distance is the straight 16, shorter than the way round the
        // wall. Sampling it would make the sequence rise once the path arrives and break the
        // falling check below.
        if (a.hasPath()) remaining.push_back(a.remainingDistance());
        // Once set it stays set, so a single frame inside the wall is enough to fail the test.
        crossedWall |= inWall(a.transform().position());
    }));
    // Guards the checks below against passing on a handful of samples.
    ASSERT_GT(remaining.size(), 30u);
    // Round the wall's end, not through it: longer than the straight line.
    EXPECT_GT(remaining.front(), 19.f);
    for (size_t i = 1; i < remaining.size(); ++i)
        EXPECT_LE(remaining[i], remaining[i - 1] + 0.05f) << "frame " << i;
    EXPECT_FALSE(crossedWall);
    EXPECT_LT(flatDistance(a.transform().position(), {0, 0, 8}), 0.2f);
    EXPECT_EQ(a.remainingDistance(), 0);
    // On arrival the path is dropped, while the status still tells how it ended.
    EXPECT_FALSE(a.hasPath());
    EXPECT_EQ(a.pathStatus(), NavPathStatus::Complete);
    // The object faces the way it walked (north-east or north-west on the last leg).
    EXPECT_GT(a.transform().forward().z, 0.5f);

    // Asked again for the same place, it stays arrived.
    EXPECT_TRUE(a.SetDestination({0, 0, 8}));
    driver.advanceFrames(2);
    EXPECT_EQ(a.remainingDistance(), 0);
}

TEST_F(NavAgents, ADestinationThatMovesEveryFrameIsFollowed) {
    ASSERT_TRUE(nav.build(courtyard()));
    NavMeshAgent& a = makeAgent({0, 0, -8});
    driver.advanceFrames(1);
    Vector3 target{0, 0, 8};
    bool crossedWall = false;
    // A target drifting sideways, asked for anew every frame, as a chaser does.
    for (int frame = 0; frame < 240; ++frame) {
        // At 0.03 a frame the target reaches its limit of 4 after about 134 frames, so in the
        // remaining hundred or so the same point is asked for again and again.
        target.x = std::min(4.f, target.x + 0.03f);
        // A new request every frame must not cost the agent its progress. If it stood waiting for
        // each new path, it would never get going.
        ASSERT_TRUE(a.SetDestination(target));
        driver.advanceFrames(1);
        crossedWall |= inWall(a.transform().position());
    }
    EXPECT_FALSE(crossedWall);
    ASSERT_TRUE(walk(a, 10));
    EXPECT_LT(flatDistance(a.transform().position(), {4, 0, 8}), 0.2f);
}

TEST_F(NavAgents, SpeedZeroAndStoppedHoldTheAgentOnItsPath) {
    struct Case {
        const char* name;
        std::function<void(NavMeshAgent&)> hold, release;
    };
    const std::vector<Case> cases = {
        {"speed 0", [](NavMeshAgent& a) { a.speed = 0; }, [](NavMeshAgent& a) { a.speed = 4; }},
        {"stopped", [](NavMeshAgent& a) { a.Stop(); }, [](NavMeshAgent& a) { a.Resume(); }},
    };
    ASSERT_TRUE(nav.build(courtyard()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent& a = makeAgent({-12, 0, -8});
        driver.advanceFrames(1);
        ASSERT_TRUE(a.SetDestination({-12, 0, 8}));
        // The way is 16 long, and one second at speed 4 covers at most about 4 of it. The bounds
        // of 5 and 15 below show that the agent has set off but is still far from arriving.
        driver.advanceSeconds(1);
        const Vector3 held = a.transform().position();
        const float left = a.remainingDistance();
        ASSERT_GT(left, 5.f);
        ASSERT_LT(left, 15.f);

        c.hold(a);
        // Two seconds at full speed would carry it about 8 units, so the small tolerance leaves no
        // room for creeping on.
        driver.advanceSeconds(2);
        EXPECT_LT(glm::distance(a.transform().position(), held), 0.02f);
        EXPECT_TRUE(a.hasDestination());
        EXPECT_NEAR(a.remainingDistance(), left, 0.05f);

        c.release(a);
        EXPECT_FALSE(a.isStopped);
        ASSERT_TRUE(walk(a, 10));
        EXPECT_LT(flatDistance(a.transform().position(), {-12, 0, 8}), 0.2f);
        // The next case starts at the same spot, where this agent would be in the way.
        world.destroy(a.gameObject());
        driver.advanceFrames(1);
    }
}

// An agent that holds still is still in the others' way: a walker heading
// straight through its spot goes round it, and it is at most nudged.
TEST_F(NavAgents, WalkersGoRoundAHoldingAgent) {
    struct Case {
        const char* name;
        // When set, the holder first walks here and arrives, so that it is held with its path
        // already finished.
        std::optional<Vector3> arriveFirstAt;
        std::function<void(NavMeshAgent&)> hold;
    };
    const std::vector<Case> cases = {
        {"speed 0, never walked", std::nullopt, [](NavMeshAgent& a) { a.speed = 0; }},
        {"stopped on its way", std::nullopt,
         [](NavMeshAgent& a) {
             a.SetDestination({-12, 0, 12});
             a.Stop();
         }},
        {"stopped after arriving", Vector3{-12, 0, -1}, [](NavMeshAgent& a) { a.Stop(); }},
    };
    ASSERT_TRUE(nav.build(courtyard()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The holder stands on the line x = -12 that the walker follows from z = -10 to 8, so
        // going straight on would lead right through it.
        NavMeshAgent& holder = makeAgent({-12, 0, -2});
        NavMeshAgent& walker = makeAgent({-12, 0, -10});
        driver.advanceFrames(1);
        if (c.arriveFirstAt) {
            ASSERT_TRUE(holder.SetDestination(*c.arriveFirstAt));
            ASSERT_TRUE(walk(holder, 5));
        }
        c.hold(holder);
        driver.advanceFrames(1);
        // Read after the hold has had a frame to take effect, so that only pushes by the walker
        // count as movement.
        const Vector3 held = holder.transform().position();
        ASSERT_TRUE(walker.SetDestination({-12, 0, 8}));
        float closest = std::numeric_limits<float>::max();
        ASSERT_TRUE(walk(walker, 15, [&] {
            // Both positions are read live, since the holder may be nudged. The distance is
            // between the two centres, ignoring height.
            closest = std::min(closest, flatDistance(walker.transform().position(), holder.transform().position()));
        }));
        EXPECT_GT(closest, 0.6f) << "the walker went round, not through";
        EXPECT_LT(flatDistance(holder.transform().position(), held), 0.5f);
        world.destroy(holder.gameObject());
        world.destroy(walker.gameObject());
        driver.advanceFrames(1);
    }
}

// The crowd steps every agent each frame, but one it did not move is not
// written again: its object (and the physics, and all below it) sees no
// change. A nudge by anyone else below the re-placing distance is still
// undone, as when every agent was written each frame.
TEST_F(NavAgents, AnAgentThatStandsIsNotWrittenAgain) {
    struct Case {
        const char* name;
        std::function<void(NavMeshAgent&)> settle;
    };
    const std::vector<Case> cases = {
        {"no destination", [](NavMeshAgent&) {}},
        {"speed 0 on its way",
         [](NavMeshAgent& a) {
             a.SetDestination({-12, 0, 12});
             a.speed = 0;
         }},
        {"stopped on its way",
         [](NavMeshAgent& a) {
             a.SetDestination({-12, 0, 12});
             a.Stop();
         }},
        {"arrived", [](NavMeshAgent& a) { a.SetDestination({-12, 0, -1}); }},
    };
    ASSERT_TRUE(nav.build(courtyard()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent& a = makeAgent({-12, 0, -2});
        driver.advanceFrames(1);
        c.settle(a);
        // Long enough for the arriving case to finish its single unit of walking, so that each
        // case is at rest before the stamp is taken.
        driver.advanceSeconds(2);
        const Transform& t = a.transform();
        const Vector3 held = t.position();
        // The stamp shows a write even when the written position is the same as before, which
        // comparing positions alone would miss.
        const uint64_t stamp = t.poseStamp();
        driver.advanceFrames(30);
        EXPECT_EQ(t.poseStamp(), stamp);
        EXPECT_EQ(t.position(), held);

        // Half a thousandth of a unit is small enough for the crowd to put the object back instead
        // of taking the new place as its own.
        a.transform().setPosition(held + Vector3{0.0005f, 0, 0});
        driver.advanceFrames(1);
        EXPECT_EQ(t.position(), held) << "the crowd's place wins over a nudge";
        // Both the nudge and its undoing change the stamp, so a new one is taken here. After that
        // single correction the writes must stop again.
        const uint64_t after = t.poseStamp();
        driver.advanceFrames(5);
        EXPECT_EQ(t.poseStamp(), after);
        world.destroy(a.gameObject());
        driver.advanceFrames(1);
    }
}

// The distance along the path is kept while the agent stands, so it must
// follow everything else that changes the path: a new destination, and a
// new mesh under the same spot.
TEST_F(NavAgents, RemainingDistanceOfAHoldingAgentFollowsItsPath) {
    ASSERT_TRUE(nav.build(courtyard()));
    NavMeshAgent& a = makeAgent({0, 0, -4});
    driver.advanceFrames(1);
    // Stopping comes before the destination is given: a stopped agent still accepts one and gets a
    // path, it just does not walk it.
    a.Stop();
    ASSERT_TRUE(a.SetDestination({0, 0, 4}));
    driver.advanceSeconds(0.5);
    // Round the end of the wall: more than the 8 straight across.
    const float round = a.remainingDistance();
    EXPECT_GT(round, 13.f);

    ASSERT_TRUE(a.SetDestination({0, 0, -10}));
    driver.advanceSeconds(0.5);
    // From z = -4 to -10 nothing is in the way, so the path is the straight 6.
    EXPECT_NEAR(a.remainingDistance(), 6, 0.2f);

    ASSERT_TRUE(a.SetDestination({0, 0, 4}));
    driver.advanceSeconds(0.5);
    // Back to the first destination: the longer way round has to return, not the 6 kept from the
    // request before.
    EXPECT_NEAR(a.remainingDistance(), round, 0.05f);

    NavGeometry open;
    // The second argument holds half sizes, so this is a ground of 40 by 40 with its top at y = 0.
    open.addBox({0, -0.5f, 0}, {20, 0.5f, 20});
    ASSERT_TRUE(nav.build(open));
    driver.advanceSeconds(0.5);
    EXPECT_NEAR(a.remainingDistance(), 8, 0.2f) << "no wall any more";
    // Compared exactly: neither the new destinations nor the new mesh may shift a stopped agent
    // along z.
    EXPECT_EQ(a.transform().position().z, -4);
}

TEST_F(NavAgents, TimeScaleZeroStandsEveryAgentStill) {
    ASSERT_TRUE(nav.build(courtyard()));
    NavMeshAgent& a = makeAgent({-12, 0, -8});
    driver.advanceFrames(1);
    a.SetDestination({-12, 0, 8});
    driver.advanceSeconds(0.5);
    const Vector3 before = a.transform().position();
    world.setTimeScale(0);
    driver.advanceSeconds(1);
    EXPECT_EQ(a.transform().position(), before);
    world.setTimeScale(1);
    driver.advanceSeconds(0.5);
    // The destination outlasts the pause. Half a second at speed 4 gives at most 2 units, and
    // asking for 1 leaves room for picking up speed.
    EXPECT_GT(glm::distance(a.transform().position(), before), 1.f);
}

TEST_F(NavAgents, DisabledAgentNeitherMovesNorHoldsItsPlace) {
    // A corridor just wide enough for one agent.
    NavGeometry g;
    g.addBox({0, -0.5f, 0}, {10, 0.5f, 12});
    // With half sizes of 0.5 the walls' inner faces lie at x = -1 and x = 1, which leaves a
    // passage 2 wide from z = -8 to 8.
    g.addBox({-1.5f, 1, 0}, {0.5f, 1, 8}, math::identity(), false);
    g.addBox({1.5f, 1, 0}, {0.5f, 1, 8}, math::identity(), false);
    ASSERT_TRUE(nav.build(g));
    NavMeshAgent& walker = makeAgent({0, 0, -10});
    NavMeshAgent& sleeper = makeAgent({0, 0, 0});
    driver.advanceFrames(1);
    ASSERT_TRUE(sleeper.SetDestination({0, 0, 10}));
    sleeper.setEnabled(false);
    const Vector3 sleeperAt = sleeper.transform().position();
    // No frame has run since the agent was disabled, so it must leave the mesh and drop its
    // destination at once.
    EXPECT_FALSE(sleeper.isOnNavMesh());
    EXPECT_FALSE(sleeper.hasDestination()) << "disabling forgets the path";
    EXPECT_EQ(sleeper.remainingDistance(), 0);
    {
        LogCapture log;
        EXPECT_FALSE(sleeper.SetDestination({0, 0, -10}));
        EXPECT_TRUE(log.contains(LogLevel::Warning, "not enabled"));
    }

    ASSERT_TRUE(walker.SetDestination({0, 0, 10}));
    float closest = std::numeric_limits<float>::max();
    ASSERT_TRUE(walk(walker, 15, [&] { closest = std::min(closest, flatDistance(walker.transform().position(), sleeperAt)); }));
    // The opposite of a holding agent, which walkers keep more than 0.6 away from.
    EXPECT_LT(closest, 0.2f) << "the walker went straight through the disabled agent's place";
    EXPECT_EQ(sleeper.transform().position(), sleeperAt);

    sleeper.setEnabled(true);
    // Enabling puts the agent back on the mesh without waiting for a frame. Its old destination is
    // gone, so it needs a new one.
    EXPECT_TRUE(sleeper.isOnNavMesh());
    EXPECT_TRUE(sleeper.SetDestination({0, 0, -8}));
    EXPECT_TRUE(walk(sleeper, 10));
}

TEST_F(NavAgents, UnreachableDestinationLeadsToTheNearestReachablePoint) {
    ASSERT_TRUE(nav.build(courtyard()));
    NavMeshAgent& a = makeAgent({-10, 0, 10});
    driver.advanceFrames(1);
    const Vector3 insidePen{8, 0, 10};  // near its west wall
    // The request is accepted although the point cannot be reached; that shows only later, in the
    // path status.
    ASSERT_TRUE(a.SetDestination(insidePen));
    ASSERT_TRUE(walk(a, 20));
    EXPECT_EQ(a.pathStatus(), NavPathStatus::Partial);
    const Vector3 end = a.transform().position();
    // Just outside the pen's west wall (outer face at x = 6.5, plus the agent's clearance).
    EXPECT_NEAR(end.x, 6.1f, 0.4f);
    EXPECT_NEAR(end.z, 10.f, 1.f);
    // The destination has to move to the reachable point, or the remaining distance could not come
    // down to zero and the walk above would time out.
    EXPECT_LT(flatDistance(a.destination(), end), 0.2f) << "the destination became the reachable point";
    EXPECT_EQ(a.remainingDistance(), 0);
}

TEST_F(NavAgents, AgentsBeforeTheMeshWaitAndRebuildsKeepThemGoing) {
    NavMeshAgent& a = makeAgent({-12, 0, -8});
    driver.advanceFrames(1);
    EXPECT_FALSE(a.isOnNavMesh());
    // Without a mesh the destination is kept for later, and the distance is the straight 16 from z
    // = -8 to 8.
    EXPECT_TRUE(a.SetDestination({-12, 0, 8}));
    EXPECT_NEAR(a.remainingDistance(), 16, 1e-4f);
    EXPECT_FALSE(a.Warp({0, 0, 0})) << "nowhere to warp to without a mesh";
    driver.advanceSeconds(0.5);
    EXPECT_EQ(a.transform().position(), Vector3(-12, 0, -8));

    ASSERT_TRUE(nav.build(courtyard()));
    // Building takes in agents that were already waiting, before another frame runs, and they then
    // set off for the destination they were given earlier.
    EXPECT_TRUE(a.isOnNavMesh());
    driver.advanceSeconds(1);
    // One second at speed 4 could bring it from -8 to about -4. The bound of -6 allows for finding
    // the path and speeding up.
    EXPECT_GT(a.transform().position().z, -6.f);
    // Built again in the middle of a walk: the agent has to move over to the new mesh and keep its
    // destination.
    ASSERT_TRUE(nav.build(courtyard()));
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_TRUE(a.hasDestination());
    ASSERT_TRUE(walk(a, 10));

    // A failed rebuild leaves no stale mesh under the agent.
    LogCapture log;
    // Empty geometry makes the build fail, and the mesh from before is dropped with it.
    EXPECT_FALSE(nav.build(NavGeometry{}));
    EXPECT_FALSE(nav.hasMesh());
    EXPECT_FALSE(a.isOnNavMesh());
    // Nothing is checked after these frames; they only have to run through with an agent that has
    // lost its mesh.
    driver.advanceFrames(2);
}

TEST_F(NavAgents, WarpPutsTheObjectOnTheMeshAndForgetsThePath) {
    ASSERT_TRUE(nav.build(courtyard()));
    NavMeshAgent& a = makeAgent({-12, 0, -8});
    driver.advanceFrames(1);
    a.SetDestination({-12, 0, 8});
    driver.advanceSeconds(0.5);
    ASSERT_TRUE(a.Warp({5, 0.7f, -5}));
    EXPECT_NEAR(a.transform().position().x, 5, 0.01f);
    EXPECT_NEAR(a.transform().position().y, 0, 0.15f) << "put down on the ground";
    EXPECT_FALSE(a.hasDestination());
    driver.advanceSeconds(0.5);
    // The old destination lay far to the north-west, so standing still for half a second shows
    // that the path really was dropped.
    EXPECT_LT(flatDistance(a.transform().position(), {5, 0, -5}), 0.01f);
    EXPECT_FALSE(a.Warp({100, 0, 100})) << "far off the mesh";
    // Comparisons with NaN are false, so a simple distance limit could let it through. The warp
    // has to refuse it.
    EXPECT_FALSE(a.Warp({std::nanf(""), 0, 0}));
    // An object moved by a script takes its agent along.
    a.transform().setPosition({-5, 0, -5});
    ASSERT_TRUE(a.SetDestination({-5, 0, -10}));
    ASSERT_TRUE(walk(a, 5));
    EXPECT_LT(flatDistance(a.transform().position(), {-5, 0, -10}), 0.2f);
}

TEST_F(NavAgents, CrowdGrowsBeyondItsFirstCapacity) {
    NavMeshSettings s;
    // Ten agents against room for four, so the crowd must grow while it already holds agents, and
    // the early ones must stay on the mesh.
    s.initialAgentCapacity = 4;
    nav.setSettings(s);
    ASSERT_TRUE(nav.build(courtyard()));
    std::vector<NavMeshAgent*> agents;
    // Two rows of five, 3 apart. Agent 7, for example, has column 2 and row 1 and stands at x =
    // -9, z = -12.
    for (int i = 0; i < 10; ++i) agents.push_back(&makeAgent({-15.f + 3 * float(i % 5), 0, -15.f + 3 * float(i / 5)}));
    driver.advanceFrames(1);
    for (NavMeshAgent* a : agents) {
        EXPECT_TRUE(a->isOnNavMesh());
        a->SetDestination(a->transform().position() + Vector3{0, 0, 8});
    }
    // Each way is 8 long, about two seconds at speed 4, so five seconds leave time for starting up
    // and for agents in each other's way.
    driver.advanceSeconds(5);
    for (NavMeshAgent* a : agents) EXPECT_EQ(a->remainingDistance(), 0);
}

}  // namespace

TEST(NavFramePhase, AWalkersHitBoxIsWhereItWalkedWhenARayIsCast) {
    // The level's physics is there before its walkers and their mesh, as in a level.
    World world;
    HeadlessDriver driver{world};
    PhysicsWorld::of(world);
    ASSERT_TRUE(NavMesh::of(world).build(courtyard()));
    GameObject& walker = world.createObject("walker");
    walker.transform().setPosition({-15, 0, -8});
    auto* agent = walker.addComponent<NavMeshAgent>();
    agent->speed = 8;
    GameObject& head = world.createObject("head", &walker);
    head.transform().setLocalPosition({0, 1.6f, 0});
    // The box is only 0.02 wide, so a collider lagging as little as that behind the walker is
    // missed by a ray through the head's centre.
    head.addComponent<BoxCollider>()->size = {0.02f, 0.2f, 0.02f};
    driver.advanceFrames(1);
    ASSERT_TRUE(agent->SetDestination({15, 0, -8}));
    world.setTimeScale(0.5f);  // most frames now go without a physics step
    int frames = 0, hits = 0;
    // Between frames the world stands as every "every frame" callback saw it.
    driver.advanceUntil(
        [&] {
            const Vector3 at = head.transform().position();
            RaycastHit hit;
            ++frames;
            // The ray starts 5 above the head and is 10 long, so it passes through head height.
            // Checking the name keeps a hit on something else from counting.
            if (Physics::raycast(at + Vector3(0, 5, 0), {0, -1, 0}, 10, hit) && hit.collider->gameObject().name() == "head")
                ++hits;
            // Never reports success, so the loop runs for the full time and each frame is tested.
            return false;
        },
        3);
    // Three seconds at time scale 0.5 are 1.5 scaled seconds, at most 12 units at speed 8. The
    // walker starts at -15, so it is still short of its goal at 15. Without this check a walker
    // that stood still would pass too.
    EXPECT_GT(walker.transform().position().x, -12) << "it walked";
    EXPECT_EQ(hits, frames);
}
