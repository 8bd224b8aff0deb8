#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "SquadFixture.h"
#include "platform/core/Log.h"
#include "support/AllocationCount.h"

using namespace engine;
using squadtest::Soldier;
using squadtest::SquadScene;

namespace {

struct SquadPerception : SquadScene {
    // A looker on team 1 that fights team 0, and a team-0 target straight
    // ahead of it at `distance`.
    Soldier looker() { return soldier({{0, 0, 0}, 0, 1, {0}}, "looker"); }
    Soldier ahead(float distance, int team = 0) { return soldier({{0, 0, distance}, 180, team}, "target"); }
};

TEST_F(SquadPerception, NoticeDistanceIsSquaredWhenCreatedAndAgainOnEveryReinitialise) {
    struct Case {
        const char* name;
        float beforeCreation;  // the template's value; NaN: left at the default
        float writtenAfter;    // written once the brain is created; NaN: nothing written
        int reinitialises;
        float distance;
        bool noticed;
    };
    const float none = NAN;
    const std::vector<Case> cases = {
        // The spawner writes 10000 after creation: taken as squared, 100 units.
        {"written 10000, 99 away", none, 10000, 0, 99, true},
        {"written 10000, 101 away", none, 10000, 0, 101, false},
        // A respawn squares it again: 10^8, i.e. 10000 units.
        {"written 10000, re-initialised, 5000 away", none, 10000, 1, 5000, true},
        {"written 200 (team mode), 14 away", none, 200, 0, 14, true},
        {"written 200 (team mode), 15 away", none, 200, 0, 15, false},
        // A template value is squared at creation: 30 units notices within 30.
        {"template 30, 29 away", 30, none, 0, 29, true},
        {"template 30, 31 away", 30, none, 0, 31, false},
        {"template 30, re-initialised, 800 away", 30, none, 1, 800, true},
        {"template 30, re-initialised, 901 away", 30, none, 1, 901, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& root = world.createObject("looker");
        root.setActive(false);
        auto* self = root.addComponent<SquadTarget>();
        self->teamId = 1;
        self->enemyTeams = {0};
        auto* brain = root.addComponent<SquadBrain>();
        if (!std::isnan(c.beforeCreation)) brain->noticeDistance = c.beforeCreation;
        root.setActive(true);
        if (!std::isnan(c.writtenAfter)) brain->noticeDistance = c.writtenAfter;
        for (int i = 0; i < c.reinitialises; ++i) brain->Reinitialise();
        Soldier t = ahead(c.distance);
        lookAround();
        EXPECT_EQ(brain->HasTarget(), c.noticed);
        EXPECT_EQ(brain->currentTarget() == t.target, c.noticed);
        world.destroy(root);
        world.destroy(*t.root);
        driver.advanceFrames(1);
    }
}

TEST_F(SquadPerception, SoldiersSeeOnlyTargetsOfTheirEnemyTeams) {
    struct Case {
        const char* name;
        int targetTeam;
        bool seen;
    };
    // The looker is team 1, allied {1, 3}, enemies {0, 2, 3}: 3 is in both
    // lists and is spared; 4 is in neither.
    const std::vector<Case> cases = {
        {"enemy team 0", 0, true}, {"enemy team 2", 2, true}, {"own team", 1, false},
        {"enemy and ally", 3, false}, {"neither", 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Soldier me = soldier({{0, 0, 0}, 0, 1, {0, 2, 3}, {1, 3}}, "looker");
        Soldier t = ahead(20, c.targetTeam);
        lookAround();
        EXPECT_EQ(me.brain->currentTarget() == t.target, c.seen);
        EXPECT_EQ(me.brain->HasTarget(), c.seen);
        world.destroy(*me.root);
        world.destroy(*t.root);
        driver.advanceFrames(1);
    }
}

TEST_F(SquadPerception, ARecordReFiledUnderAnotherTeamIsSeenByItsNewEnemies) {
    Soldier me = looker();
    me.brain->memoryTime = 0;
    Soldier t = ahead(20, 2);
    lookAround();
    EXPECT_FALSE(me.brain->HasTarget());
    EXPECT_EQ(squads->TargetCount(2), 1);

    t.target->SetTeam(0);
    EXPECT_EQ(squads->TargetCount(2), 0);
    EXPECT_EQ(squads->TargetCount(0), 1);
    lookAround();
    EXPECT_EQ(me.brain->currentTarget(), t.target);

    // Back to a neutral team by writing the id alone (as the driver can):
    // the registry follows at its next pass instead of keeping it as an enemy.
    t.target->teamId = 2;
    lookAround();
    EXPECT_FALSE(me.brain->targetInSight());
    EXPECT_EQ(squads->TargetCount(0), 0);
    EXPECT_EQ(squads->TargetCount(2), 1);
}

TEST_F(SquadPerception, RecordsAndBrainsMadeBeforeTheControllerAreGathered) {
    World other;
    HeadlessDriver otherDriver{other};
    GameObject& a = other.createObject("looker");
    auto* self = a.addComponent<SquadTarget>();
    self->teamId = 1;
    self->enemyTeams = {0};
    auto* brain = a.addComponent<SquadBrain>();
    GameObject& b = other.createObject("target");
    b.transform().setPosition({0, 0, 10});
    b.addComponent<SquadTarget>();
    otherDriver.advanceFrames(2);
    EXPECT_FALSE(brain->HasTarget());
    auto* late = other.createObject("Squads").addComponent<SquadController>();
    EXPECT_EQ(late->TargetCount(0), 1);
    otherDriver.advanceSeconds(0.6);
    EXPECT_TRUE(brain->HasTarget());
}

TEST_F(SquadPerception, WallsOnTheTargetMaskHideTargetsAndTheLookersOwnBodyDoesNot) {
    Soldier me = looker();
    me.brain->memoryTime = 0;
    Soldier t = ahead(20);
    // An arm of the looker's own right in front of its eyes.
    GameObject& arm = world.createObject("Arm", me.root);
    arm.setLayer(squadtest::kHitBoxLayer);
    arm.transform().setLocalPosition({0, 1.55f, 0.4f});
    arm.addComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
    GameObject& wall = world.createObject("Wall");
    wall.transform().setPosition({0, 1, 10});
    wall.addComponent<BoxCollider>()->size = {4, 4, 0.5f};

    lookAround();
    EXPECT_FALSE(me.brain->targetInSight());

    // A wall on a layer the mask leaves out does not hide anything.
    wall.setLayer(5);
    squads->targetLayerMask = ~(1u << 5);
    lookAround();
    EXPECT_TRUE(me.brain->targetInSight());
    EXPECT_EQ(me.brain->currentTarget(), t.target);

    squads->targetLayerMask = 0xFFFFFFFFu;
    lookAround();
    EXPECT_FALSE(me.brain->targetInSight());
    wall.setActive(false);
    lookAround();
    EXPECT_TRUE(me.brain->targetInSight());
}

TEST_F(SquadPerception, BehindItIsBlindUntilAHitMakesItAwareAllRound) {
    Soldier me = looker();
    me.brain->awarenessTime = 3;
    me.brain->memoryTime = 0;
    Soldier behind = soldier({{0, 0, -20}, 0, 0}, "behind");
    lookAround();
    EXPECT_FALSE(me.brain->HasTarget());

    me.hitBox->ApplyDamage(5);
    EXPECT_TRUE(me.brain->IsAware());
    // It looks at its next turn, not a quarter of a second later.
    driver.advanceFrames(2);
    EXPECT_EQ(me.brain->currentTarget(), behind.target);

    // Awareness wears off after its time: the one behind is out of view again.
    driver.advanceSeconds(3.2);
    EXPECT_FALSE(me.brain->IsAware());
    EXPECT_FALSE(me.brain->targetInSight());
}

TEST_F(SquadPerception, DeadDisabledAndOutOfMemoryTargetsAreDropped) {
    Soldier me = looker();
    me.brain->memoryTime = 1;
    Soldier t = ahead(20);
    lookAround();
    ASSERT_EQ(me.brain->currentTarget(), t.target);

    // Out of sight, it is remembered for its memory time, then given up.
    t.target->setEnabled(false);
    lookAround(0.5);
    EXPECT_FALSE(me.brain->targetInSight());
    EXPECT_EQ(me.brain->currentTarget(), t.target);
    EXPECT_EQ(me.brain->lastSeenPosition().z, 20);
    lookAround(1);
    EXPECT_FALSE(me.brain->HasTarget());

    t.target->setEnabled(true);
    lookAround();
    ASSERT_EQ(me.brain->currentTarget(), t.target);
    // A dead target is let go at the next look, memory or not.
    t.health->Damage(1000, true, {}, false);
    lookAround(0.3);
    EXPECT_FALSE(me.brain->HasTarget());
}

TEST_F(SquadPerception, ADisabledOrDeadBrainLooksNoMoreUntilReinitialised) {
    Soldier me = looker();
    Soldier t = ahead(20);
    me.brain->setEnabled(false);
    lookAround();
    EXPECT_FALSE(me.brain->HasTarget());
    me.brain->setEnabled(true);
    lookAround();
    EXPECT_TRUE(me.brain->HasTarget());

    me.brain->OnAIDeath();
    EXPECT_FALSE(me.brain->HasTarget());
    lookAround();
    EXPECT_FALSE(me.brain->HasTarget());
    me.brain->Reinitialise();
    lookAround();
    EXPECT_EQ(me.brain->currentTarget(), t.target);
}

// Soldiers in two facing ranks, every one in range and in view of the other
// rank; rays per frame measured at the physics layer.
struct PerceptionLoad : SquadScene, ::testing::WithParamInterface<int> {
    std::vector<Soldier> ranks(int soldiers) {
        std::vector<Soldier> out;
        for (int i = 0; i < soldiers; ++i) {
            const bool north = i % 2 == 1;
            const float x = float(i / 2) * 1.5f - float(soldiers / 4) * 1.5f;
            out.push_back(soldier({{x, 0, north ? 40.f : 0.f}, north ? 180.f : 0.f, north ? 1 : 0, {north ? 0 : 1}}));
        }
        return out;
    }
};

TEST_P(PerceptionLoad, LooksAreSpreadOverFramesAndRaysStayWithinTheBudget) {
    const int soldiers = GetParam();
    std::vector<Soldier> all = ranks(soldiers);
    PhysicsWorld& physics = PhysicsWorld::of(world);
    const int frames = 120;  // two seconds
    int maxRays = 0, maxLooks = 0, totalLooks = 0;
    for (int f = 0; f < frames; ++f) {
        const uint64_t before = physics.raysCast();
        driver.advanceFrames(1);
        const int rays = int(physics.raysCast() - before);
        EXPECT_EQ(rays, squads->raysThisFrame()) << "frame " << f;
        maxRays = std::max(maxRays, rays);
        maxLooks = std::max(maxLooks, squads->looksThisFrame());
        totalLooks += squads->looksThisFrame();
    }
    EXPECT_LE(maxRays, squads->perceptionRayBudget);
    // Every soldier ends up with an enemy in its sights.
    for (const Soldier& s : all) EXPECT_TRUE(s.brain->HasTarget()) << s.root->name();
    const double perFrame = double(soldiers) * 4.0 / 60.0;
    if (soldiers <= 20) {
        // Not limited by the budget: four looks a second each, never bunched.
        EXPECT_NEAR(totalLooks, soldiers * 8, soldiers);
        EXPECT_LE(maxLooks, int(std::ceil(perFrame)) + 1);
    } else {
        // Limited by the budget: every frame uses it, nobody is left out, and
        // keeping a target costs one ray, so looks go on at nearly the rate.
        EXPECT_GT(totalLooks, int(0.8 * soldiers * 8));
        EXPECT_LE(maxLooks, squads->perceptionRayBudget);
    }
}

INSTANTIATE_TEST_SUITE_P(Soldiers, PerceptionLoad, ::testing::Values(20, 200));

TEST_F(SquadPerception, ASteadyFrameOfPerceptionAllocatesNothing) {
    std::vector<Soldier> all;
    for (int i = 0; i < 40; ++i)
        all.push_back(soldier({{float(i % 10) * 2.f, 0, i < 20 ? 0.f : 30.f}, i < 20 ? 0.f : 180.f, i < 20 ? 0 : 1, {i < 20 ? 1 : 0}}));
    driver.advanceSeconds(1);
    const long before = testsupport::allocationCount();
    driver.advanceSeconds(1);
    EXPECT_EQ(testsupport::allocationCount() - before, 0);
}

TEST_F(SquadPerception, ASecondControllerStaysIdleAndSaysSo) {
    LogCapture log;
    auto* second = world.createObject("More squads").addComponent<SquadController>();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "already has one"));
    EXPECT_FALSE(second->enabled());
    EXPECT_EQ(SquadController::of(world), squads);
}

}  // namespace

namespace {

TEST_F(SquadPerception, ACopyOfAnUnstartedSoldierIsFiledLooksAndKeepsItsOwnReferences) {
    // Kept inactive, as a template's tree is: never created, so its notice
    // distance (30) is still as written.
    Soldier original = soldier({{0, 0, 0}, 0, 1, {0}}, "original", false);
    original.brain->noticeDistance = 30;
    Soldier near = ahead(25);
    GameObject& copy = world.instantiate(*original.root, {0, 0, 0}, math::identity());
    copy.setActive(true);
    auto* brain = copy.getComponent<SquadBrain>();
    auto* health = copy.getComponent<SquadHealth>();
    auto* box = copy.getComponentInChildren<SquadHitBox>();
    ASSERT_TRUE(brain && health && box);
    EXPECT_EQ(brain->self.get(), copy.getComponent<SquadTarget>());
    EXPECT_EQ(box->health.get(), health);
    EXPECT_FLOAT_EQ(brain->noticeDistance, 900);
    EXPECT_EQ(squads->TargetCount(1), 1) << "the copy, not the inactive original";
    lookAround();
    EXPECT_EQ(brain->currentTarget(), near.target);
    EXPECT_FLOAT_EQ(original.brain->noticeDistance, 30);
}

}  // namespace

namespace {

TEST_F(SquadPerception, SettingsOutOfRangeAreNamedAndReplacedBySaneOnes) {
    struct Case {
        const char* name;
        float looksPerSecond, noticeDistance;
        const char* warning;
        double interval;
        float storedNotice;
    };
    const std::vector<Case> cases = {
        {"no looks", 0, 10, "looks a second is outside", 10.0, 100},
        {"looks not a number", NAN, 10, "looks a second is outside", 0.25, 100},
        {"too many looks", 1000, 10, "looks a second is outside", 1.0 / 60, 100},
        {"negative notice distance", 4, -10, "notice distance -10 refused", 0.25, 0},
        // Squared past what a float holds: the largest float, not infinity.
        {"huge notice distance", 4, 1e30f, nullptr, 0.25, std::numeric_limits<float>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Soldier s = soldier({{0, 0, 0}, 0, 1, {0}}, "odd", false);
        s.brain->looksPerSecond = c.looksPerSecond;
        s.brain->noticeDistance = c.noticeDistance;
        s.root->setActive(true);
        if (c.warning) EXPECT_TRUE(log.contains(LogLevel::Warning, c.warning));
        else EXPECT_EQ(log.count(LogLevel::Warning), 0u);
        EXPECT_NEAR(s.brain->lookInterval(), c.interval, 1e-6);
        EXPECT_FLOAT_EQ(s.brain->noticeDistance, c.storedNotice);
        world.destroy(*s.root);
    }
    LogCapture log;
    GameObject& lone = world.createObject("lone");
    lone.addComponent<SquadBrain>();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "has no target record"));
}

}  // namespace
