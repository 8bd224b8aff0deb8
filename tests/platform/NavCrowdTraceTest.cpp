// Agent motion must come out the same to the last bit, frame after frame:
// saved careers replay by it. A crowd scene that touches every way an agent
// is moved (crossing walkers, one standing in their way, holding and
// resuming, a top speed set late, a parent carried off, a script teleport, a
// turn by hand, a destination that follows another walker, an unreachable
// goal, slower frames) is traced and the trace compared with the one the
// crowd code gave when it was known good.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "support/NavCourtyard.h"
#include "support/BitTrace.h"

using namespace engine;

namespace {

using Trace = testsupport::BitTrace;
using testsupport::hexFloats;

struct Crowd {
    World world;
    NavMesh& nav = NavMesh::of(world);
    std::vector<NavMeshAgent*> agents;

    NavMeshAgent& add(const char* name, const Vector3& at, float speed, GameObject* parent = nullptr) {
        GameObject& o = world.createObject(name);
        if (parent) o.transform().setParent(&parent->transform(), false);
        o.transform().setPosition(at);
        auto* a = o.addComponent<NavMeshAgent>();
        a->speed = speed;
        agents.push_back(a);
        return *a;
    }
};

TEST(NavCrowdTrace, MotionMatchesTheKnownGoodCrowdBitForBit) {
    Log::setThreshold("off");
    Random::seed(11);
    Crowd c;
    ASSERT_TRUE(c.nav.build(testsupport::courtyard()));
    GameObject& carrier = c.world.createObject("carrier");
    carrier.transform().setPosition({-14, 0, 4});

    NavMeshAgent& west = c.add("west", {-9, 0, -7}, 4);
    NavMeshAgent& east = c.add("east", {9, 0, -7}, 4);
    NavMeshAgent& through = c.add("through", {0.5f, 0, -12}, 3.5f);
    NavMeshAgent& bystander = c.add("bystander", {0, 0, 5}, 3);
    NavMeshAgent& pauser = c.add("pauser", {-12, 0, 12}, 3);
    NavMeshAgent& lateStarter = c.add("late", {12, 0, -14}, 0);
    NavMeshAgent& carried = c.add("carried", {-14, 0, 6}, 2.5f, &carrier);
    NavMeshAgent& teleported = c.add("teleported", {14, 0, 2}, 3);
    NavMeshAgent& penSeeker = c.add("penSeeker", {4, 0, 16}, 3);
    c.world.frame(1.0 / 60);

    ASSERT_TRUE(west.SetDestination({9, 0, 9}));
    ASSERT_TRUE(east.SetDestination({-9, 0, 9}));
    ASSERT_TRUE(through.SetDestination({0, 0, 12}));
    ASSERT_TRUE(pauser.SetDestination({12, 0, -12}));
    ASSERT_TRUE(lateStarter.SetDestination({-12, 0, 14}));
    ASSERT_TRUE(carried.SetDestination({-4, 0, 14}));
    ASSERT_TRUE(teleported.SetDestination({14, 0, -10}));
    ASSERT_TRUE(penSeeker.SetDestination({10, 0, 10}));

    Trace trace;
    for (int f = 0; f < 720; ++f) {
        if (f == 120) pauser.Stop();
        if (f == 200) pauser.Resume();
        if (f == 150) lateStarter.speed = 3.5f;
        if (f == 180) through.transform().setRotation(math::euler(0, 90, 0));
        if (f == 250) carrier.transform().setPosition({-12, 0, -6});
        if (f == 150) teleported.transform().setPosition({8, 0, -16});
        if (f == 310) bystander.SetDestination({0, 0, -6});
        if (f >= 360 && f < 480) west.SetDestination(east.transform().position());
        if (f == 520) east.Warp({-2, 0, -15});
        c.world.frame(f >= 400 && f < 430 ? 1.0 / 30 : 1.0 / 60);
        for (NavMeshAgent* a : c.agents) {
            trace.add(a->transform().position());
            trace.add(a->transform().rotation());
            trace.add(a->velocity());
            trace.add(a->remainingDistance());
            trace.add(uint32_t(a->hasPath()) | uint32_t(a->pathPending()) << 1 | uint32_t(a->pathStatus()) << 2 |
                      uint32_t(a->isOnNavMesh()) << 4);
        }
    }
    // Where each one stood at the end (the traced run of the known-good code).
    const Vector3 expected[] = {
        {-0x1.1bf56ap+3f, 0x1.9999ap-4f, 0x1.1e7d9cp+3f}, {-0x1p+1f, 0x1.9999ap-4f, -0x1.ep+3f},
        {0x1.7a4708p-5f, 0x1.9999ap-4f, 0x1.7d9a54p+3f},  {0x1.449e5p-4f, 0x1.9999ap-4f, -0x1.7c2874p+2f},
        {0x1.520368p+3f, 0x1.9999ap-4f, -0x1.0f142cp+3f}, {-0x1.fd6e7ep+2f, 0x1.9999ap-4f, 0x1.6c63dp+3f},
        {-0x1.0033e2p+2f, 0x1.9999ap-4f, 0x1.bce24p+3f},  {0x1.bdd264p+3f, 0x1.9999ap-4f, -0x1.424352p+3f},
        {0x1.3d19fep+3f, 0x1.9999ap-4f, 0x1.7de742p+2f},
    };
    ASSERT_EQ(std::size(expected), c.agents.size());
    for (size_t i = 0; i < c.agents.size(); ++i) {
        const Vector3 p = c.agents[i]->transform().position();
        EXPECT_EQ(hexFloats(p), hexFloats(expected[i])) << c.agents[i]->gameObject().name();
    }
    // Every frame of every agent, not only the end.
    EXPECT_EQ(trace.hash, 0x5f69553a387582cdull);
}

}  // namespace
