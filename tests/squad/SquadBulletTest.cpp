/*
 * Fires single bullets along Z at a soldier, a wall or nothing, and checks where they stop and
 * what damage they do. The fixture builds the target, the bullet and the wall; a test launches the
 * bullet by hand, steps the world and reads the soldier's health and the bullet's own position and
 * flight state. A finished bullet is disabled rather than destroyed, so it can still be examined
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SquadFixture.h"
#include "platform/core/Transform.h"

using namespace engine;
using squadtest::Soldier;
using squadtest::SquadScene;

namespace {

struct SquadBullets : SquadScene {
    // A soldier at the origin with a head box above its body box, no shields.
    Soldier target() {
        // Made inactive, so that the head and its hit box are in place before the soldier is
        // switched on.
        Soldier s = soldier({{0, 0, 0}, 180, 0}, "target", false);
        GameObject& head = world.createObject("Head", s.root);
        head.setLayer(squadtest::kHitBoxLayer);
        head.transform().setLocalPosition({0, 1.75f, 0});
        // Centred at 1.75, the box spans heights 1.6 to 1.9: a shot at 1.75 meets it and one at
        // 2.2 passes over.
        head.addComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
        auto* box = head.addComponent<SquadHitBox>();
        box->bodyPart = SquadBodyPart::Head;
        // A bullet of 10 does 40 here, taking health from 100 to 60.
        box->damageMultiplier = 4;
        s.root->setActive(true);
        // Without shields the whole hit comes off health, which makes the expected numbers plain.
        s.health->maxShields = s.health->shields = 0;
        s.health->staggerChance = 0;
        return s;
    }
    SquadBullet& bullet(float speed = 60, float damage = 10) {
        auto* b = world.createObject("Bullet").addComponent<SquadBullet>();
        b->speed = speed;
        b->damage = damage;
        return *b;
    }
    void wall(float z, float thickness) {
        GameObject& w = world.createObject("Wall");
        w.transform().setPosition({0, 1, z});
        w.addComponent<BoxCollider>()->size = {3, 3, thickness};
    }
};

TEST_F(SquadBullets, ABulletFliesToThePartItMeetsAndThatPartSetsTheDamage) {
    struct Case {
        const char* name;
        float height;
        float healthAfter;
    };
    const std::vector<Case> cases = {
        {"the body, as it is", 1.0f, 90},
        {"the head, four times over", 1.75f, 60},
        {"over the head: nothing", 2.2f, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Soldier s = target();
        SquadBullet& b = bullet();
        // Ten units short of the soldier. After two frames the bullet is near z = -8; the 0.4
        // seconds that follow are worth 24 units, enough to reach and pass it.
        b.Launch({0, c.height, -10}, {0, 0, 1});
        driver.advanceFrames(2);
        // A second's flight at 60 units: two frames cover two units, not ten.
        EXPECT_FLOAT_EQ(s.health->health, 100);
        EXPECT_TRUE(b.InFlight());
        driver.advanceSeconds(0.4);
        EXPECT_FLOAT_EQ(s.health->health, c.healthAfter);
        // A hit ends the flight. After a miss, the bullet should be flying exactly as long as its
        // range is not used up.
        EXPECT_EQ(b.InFlight(), c.healthAfter == 100 && b.distanceFlown() < b.range);
        world.destroy(*s.root);
        world.destroy(b.gameObject());
        driver.advanceFrames(1);
    }
}

TEST_F(SquadBullets, CoverStopsItWhereverAFrameEnds) {
    struct Case {
        const char* name;
        float speed, thickness;
    };
    const std::vector<Case> cases = {
        {"a slow bullet, a thick wall", 60, 0.5f},
        // Twenty units a frame past a wall of two centimetres.
        {"a fast bullet, a thin wall", 1200, 0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Soldier s = target();
        wall(-5, c.thickness);
        SquadBullet& b = bullet(c.speed);
        // In one frame the fast bullet would go from z = -10 to z = 10, beyond both the wall and
        // the soldier. The stretch covered must be tested, as the end point alone would miss them.
        b.Launch({0, 1, -10}, {0, 0, 1});
        driver.advanceSeconds(0.5);
        EXPECT_FLOAT_EQ(s.health->health, 100);
        EXPECT_FALSE(b.InFlight());
        EXPECT_FALSE(b.enabled()) << "back in its pool";
        // The near face is at -5.25 for the thick wall and -5.01 for the thin one.
        EXPECT_NEAR(b.transform().position().z, -5 - c.thickness / 2, 1e-3f) << "stopped on the wall's face";
        world.destroy(*s.root);
        for (GameObject* r : world.roots())
            if (r->name() == "Wall" || r->name() == "Bullet") world.destroy(*r);
        driver.advanceFrames(1);
    }
}

TEST_F(SquadBullets, ItFliesOutOfItsShootersBodyAndNoFartherThanItsRange) {
    Soldier s = target();
    Soldier shooter = soldier({{0, 0, -10}, 0, 1}, "shooter");
    shooter.health->staggerChance = 0;

    // Fired from inside the shooter's own body box.
    SquadBullet& out = bullet();
    // Set before the launch, since the bullet starts inside this soldier's box and must pass
    // through it.
    out.shooterRoot = shooter.root;
    out.Launch({0, 1, -10}, {0, 0, 1});
    driver.advanceSeconds(0.4);
    EXPECT_FLOAT_EQ(shooter.health->shields, 25);
    EXPECT_FLOAT_EQ(s.health->health, 90);

    SquadBullet& shortOne = bullet();
    shortOne.range = 4;
    // Five units to the side, clear of both soldiers, so the range alone can stop it: from z =
    // -10, 4 units end at -6.
    shortOne.Launch({5, 1, -10}, {0, 0, 1});
    driver.advanceSeconds(0.5);
    EXPECT_FALSE(shortOne.InFlight());
    EXPECT_NEAR(shortOne.distanceFlown(), 4, 1e-3f);
    EXPECT_NEAR(shortOne.transform().position().z, -6, 1e-3f);

    // Sent nowhere: back to its pool at once.
    SquadBullet& lost = bullet();
    lost.Launch({0, 1, 0}, {0, 0, 0});
    EXPECT_FALSE(lost.InFlight());
    EXPECT_FALSE(lost.enabled());
}

}  // namespace
