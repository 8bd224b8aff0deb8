/*
 * Throws grenades over flat ground and checks their flight, their blast and whom that blast
 * spares. The fixture supplies the ground and soldiers without shields, so damage can be read
 * straight from health. A throw starts flight and fuse together; the tests advance the world clock
 * past the landing or the fuse, then read the grenade's state and the losses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "SquadFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

using namespace engine;
using squadtest::Soldier;
using squadtest::SquadScene;

namespace {

// A game's rule of its own: its blasts spare team 1.
class SparingGrenade : public SquadGrenade {
    ENGINE_COMPONENT(SparingGrenade, SquadGrenade)
protected:
    // Health without a target record has no team to go by, so it is hurt like the rest; sparing
    // takes a record with team 1.
    bool Affects(SquadHealth& health) override {
        const SquadTarget* t = health.target.get();
        return !t || t->teamId != 1;
    }
};

}  // namespace

// The class adds no operations to the table, so the entry just uses b and leaves it at that.
ENGINE_CLASS_TABLE(SparingGrenade, (void)b)

namespace {

struct SquadGrenades : SquadScene {
    SquadGrenades() {
        GameObject& ground = world.createObject("Ground");
        // The box is 1 high and centred at -0.5, which puts the ground's top at y = 0, the height
        // the throws aim for.
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>()->size = {400, 1, 400};
    }
    template <class G = SquadGrenade>
    G& grenade() {
        return *world.createObject("Grenade").addComponent<G>();
    }
    Soldier standing(float x, float z, int team = 0) {
        Soldier s = soldier({{x, 0, z}, 0, team});
        // There are no shields to absorb the blast, and the body outlives a death, so health and
        // probe can still be read afterwards.
        s.health->maxShields = s.health->shields = 0;
        s.health->staggerChance = 0;
        s.health->destroyBodyOnDeath = false;
        return s;
    }
};

TEST_F(SquadGrenades, TheArcComesDownWhereItWasAimedAtAnyFrameRate) {
    struct Case {
        const char* name;
        Vector3 from, to;
        float flightTime;
        double frameTime;
    };
    const std::vector<Case> cases = {
        {"ten ahead", {0, 1.5f, 0}, {0, 0, 10}, 1.2f, 1.0 / 60},
        {"twenty-five aside and ahead", {0, 1.5f, 0}, {15, 0, 20}, 1.5f, 1.0 / 60},
        {"a slow machine", {0, 1.5f, 0}, {15, 0, 20}, 1.5f, 1.0 / 15},
        {"a short lob", {2, 1.5f, 2}, {5, 0, 6}, 0.9f, 1.0 / 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessDriver run(world, c.frameTime);
        SquadGrenade& g = grenade();
        // Longer than the flights and the five seconds' wait, so the landing is seen before the
        // blast.
        g.fuseTime = 10;
        ASSERT_TRUE(g.Throw(c.from, c.to, c.flightTime));
        float highest = c.from.y;
        const double thrown = world.time();
        ASSERT_TRUE(run.advanceUntil(
            [&] {
                highest = std::max(highest, g.transform().position().y);
                return g.Landed();
            },
            5));
        const Vector3 at = g.transform().position();
        EXPECT_NEAR(at.x, c.to.x, 0.1f);
        EXPECT_NEAR(at.z, c.to.z, 0.1f);
        EXPECT_NEAR(at.y, 0, 0.1f);  // resting on the ground, its collision margin included
        EXPECT_GT(highest, c.from.y + 0.3f) << "thrown up, not along the ground";
        // The landing is noticed at a frame, hence a frame's allowance: at 15 frames a second, a
        // 1.5 second flight may read 1.43 to 1.57.
        EXPECT_NEAR(world.time() - thrown, c.flightTime, c.frameTime + 1e-6);
        EXPECT_TRUE(g.Live()) << "it waits for its fuse";
        world.destroy(g.gameObject());
        run.advanceFrames(1);
    }
}

TEST_F(SquadGrenades, TheBlastHurtsEverySoldierInsideItsRadiusOnceAndLessTowardsTheRim) {
    // Body boxes stand 0.5 to 1.5 up, 0.25 either side of their soldier.
    Soldier near = standing(2, 0);
    Soldier farther = standing(0, 5);
    // The near side of this box is at -6.8 + 0.25 = -6.55, still past the radius of 6.
    Soldier outside = standing(-6.8f, 0);
    Soldier wellOutside = standing(0, -9);
    // The same distance as `near`, with a head box inside as well.
    Soldier twoBoxes = standing(0, -2);
    GameObject& head = world.createObject("Head", twoBoxes.root);
    head.setLayer(squadtest::kHitBoxLayer);
    head.transform().setLocalPosition({0, 1.75f, 0});
    head.addComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
    // Counting both boxes, or the head's fourfold one, would take more than `near` loses, and the
    // comparison at the end would fail.
    head.addComponent<SquadHitBox>()->damageMultiplier = 4;

    SquadGrenade& g = grenade();
    g.radius = 6;
    g.damage = 80;
    g.falloff = 0.5f;
    g.fuseTime = 1;
    ASSERT_TRUE(g.Throw({0, 1, 0}, {0, 0, 0}, 0.4f));
    driver.advanceSeconds(0.9);
    EXPECT_FLOAT_EQ(near.health->health, 100) << "not before its fuse";
    // The fuse runs from the throw: 0.9 + 0.2 = 1.1 passes it, whereas a second counted from the
    // landing at 0.4 would end at 1.4.
    driver.advanceSeconds(0.2);
    EXPECT_FALSE(g.Live());
    EXPECT_FALSE(g.enabled()) << "back in its pool";

    const float nearLoss = 100 - near.health->health;
    const float fartherLoss = 100 - farther.health->health;
    // At the centre a blast takes 80, at the rim 40.
    EXPECT_GT(nearLoss, 60);
    EXPECT_LT(nearLoss, 80);
    EXPECT_GT(fartherLoss, 40);
    EXPECT_LT(fartherLoss, nearLoss);
    EXPECT_FLOAT_EQ(outside.health->health, 100);
    EXPECT_FLOAT_EQ(wellOutside.health->health, 100);
    EXPECT_FLOAT_EQ(100 - twoBoxes.health->health, nearLoss) << "hurt once, by its nearest box";
}

TEST_F(SquadGrenades, WhoABlastSparesIsTheGamesCallAndAKillIsAKill) {
    Soldier friendly = standing(1, 0, 1);
    Soldier foe = standing(-1, 0, 0);
    foe.health->health = 50;
    SquadGrenade& g = grenade<SparingGrenade>();
    g.fuseTime = 0.5f;
    ASSERT_TRUE(g.Throw({0, 1, 0}, {0, 0, 0}, 0.3f));
    driver.advanceSeconds(0.6);
    EXPECT_FLOAT_EQ(friendly.health->health, 100);
    EXPECT_TRUE(foe.health->IsDead());
    // The whole list is compared, so a stagger message or a reversed order fails too.
    EXPECT_EQ(foe.probe->heard, (std::vector<std::string>{"PlayDeathAnimation", "OnAIDeath"}));

    // A throw that is not a number goes nowhere and says so.
    LogCapture log;
    SquadGrenade& bad = grenade();
    EXPECT_FALSE(bad.Throw({0, 1, 0}, {NAN, 0, 0}, 1));
    EXPECT_FALSE(bad.Live());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "not a number"));
}

}  // namespace
