/*
 * Checks how a SquadHitBox turns a hit into damage for the health above it and a push for its
 * rigid body. ApplyDamage multiplies the damage and hands it to the health at once, while the push
 * lands on a later frame, so tests of the push advance the driver before reading velocities. A
 * health subclass records the arguments that arrive, which lets the tests tell what the box passed
 * on from what the health made of it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SquadFixture.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "support/AllocationCount.h"

using namespace engine;
using squadtest::Soldier;
using squadtest::SquadScene;

namespace {

// A health that notes what each hit brought, the way a game's own rules
// would receive it, before the package's handling.
class NotingHealth : public SquadHealth {
    ENGINE_COMPONENT(NotingHealth, SquadHealth)
public:
    struct Hit {
        float damage;
        bool isShot;
        Component* shooter;
        bool isShotByPlayer;
    };
    std::vector<Hit> hits;
    // Notes the hit before the base class handles it, so a hit that the base would refuse is
    // recorded too.
    void Damage(float damage, bool isShot, Ref<Component> shooter, bool isShotByPlayer) override {
        hits.push_back({damage, isShot, shooter.get(), isShotByPlayer});
        SquadHealth::Damage(damage, isShot, shooter, isShotByPlayer);
    }
};

}  // namespace

// The table body does nothing but discard its argument, so NotingHealth lists no fields or
// operations of its own.
ENGINE_CLASS_TABLE(NotingHealth, (void)b)

namespace {

struct SquadHitBoxes : SquadScene {
    // A soldier with a noting health and no shields, and one hit box of the
    // given part.
    std::pair<NotingHealth*, SquadHitBox*> part(SquadBodyPart p, float multiplier) {
        GameObject& root = world.createObject("soldier");
        // Kept inactive while it is assembled: components are created on activation, and by then
        // the shields are zero and the box can find the health on its parent.
        root.setActive(false);
        auto* h = root.addComponent<NotingHealth>();
        // Without shields, the loss of health equals the multiplied damage.
        h->shields = h->maxShields = 0;
        GameObject& limb = world.createObject("part", &root);
        limb.addComponent<BoxCollider>();
        auto* box = limb.addComponent<SquadHitBox>();
        box->bodyPart = p;
        box->damageMultiplier = multiplier;
        root.setActive(true);
        return {h, box};
    }
};

TEST_F(SquadHitBoxes, EachPartMultipliesTheDamageAndHeadAndNeckCountAsHeadShots) {
    struct Case {
        SquadBodyPart part;
        float multiplier;
        bool headShot;
    };
    const std::vector<Case> cases = {
        {SquadBodyPart::Head, 3, true}, {SquadBodyPart::Neck, 2, true}, {SquadBodyPart::Body, 1, false},
        {SquadBodyPart::Arm, 0.5f, false}, {SquadBodyPart::Leg, 0.75f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FieldTraits<SquadBodyPart>::toText(c.part));
        auto [health, box] = part(c.part, c.multiplier);
        EXPECT_EQ(box->health.get(), health) << "found above when created";
        EXPECT_EQ(box->IsHeadShot(), c.headShot);
        box->ApplyDamage(20, 0, {0, 0, 1}, {}, true);
        // For the head, 20 x 3 = 60 leaves 40; for the arm, 20 x 0.5 = 10 leaves 90.
        EXPECT_FLOAT_EQ(health->health, 100 - 20 * c.multiplier);
        EXPECT_FLOAT_EQ(box->lastDamage(), 20 * c.multiplier);
        // Exact equality holds because no frame runs between the hit and this check.
        EXPECT_EQ(box->lastDamageTime(), world.time());
    }
}

TEST_F(SquadHitBoxes, TheTwoEntriesHandOnWhatTheHitWas) {
    auto [health, box] = part(SquadBodyPart::Body, 2);
    Component* shooter = world.createObject("shooter").addComponent<squadtest::MessageProbe>();
    box->ApplyDamage(5, 10, {1, 0, 0}, shooter, true);
    // By name (messages, delayed calls, the driver): the one-argument entry.
    ASSERT_TRUE(box->call("ApplyDamage", Value(7.0)));
    ASSERT_EQ(health->hits.size(), 2u);
    EXPECT_FLOAT_EQ(health->hits[0].damage, 10);
    EXPECT_TRUE(health->hits[0].isShot);
    EXPECT_EQ(health->hits[0].shooter, shooter);
    EXPECT_TRUE(health->hits[0].isShotByPlayer);
    EXPECT_FLOAT_EQ(health->hits[1].damage, 14);
    EXPECT_FALSE(health->hits[1].isShot);
    EXPECT_EQ(health->hits[1].shooter, nullptr);
    EXPECT_FALSE(health->hits[1].isShotByPlayer);
    // Nothing sensible comes of a damage that is not a number.
    box->ApplyDamage(NAN);
    // The count is unchanged, so the box itself drops the value before it reaches the health.
    EXPECT_EQ(health->hits.size(), 2u);
}

TEST_F(SquadHitBoxes, ThePushComesOneFrameAfterTheHitSoTheKillingShotThrowsTheReleasedBody) {
    // With no gravity, any velocity along z comes from the push.
    Physics::setGravity({0, 0, 0});
    // The scene's controller keeps the push; without one a routine does.
    for (bool withController : {true, false}) {
        SCOPED_TRACE(withController ? "with the scene's controller" : "without a controller");
        squads->setEnabled(withController);
        auto [health, box] = part(SquadBodyPart::Head, 1);
        auto* rb = box->gameObject().addComponent<Rigidbody>();
        // A kinematic body does not respond to a push. The lethal hit releases it first, and the
        // delayed push then finds a body that can move.
        rb->isKinematic = true;
        box->body = rb;
        health->ragdollBodies = {rb};
        health->destroyBodyOnDeath = false;
        driver.advanceFrames(1);

        box->ApplyDamage(500, 4, {0, 0, 1}, {}, true);
        ASSERT_TRUE(health->IsDead());
        EXPECT_FALSE(rb->isKinematic);
        EXPECT_FLOAT_EQ(rb->velocity().z, 0) << "not in the frame of the hit";
        driver.advanceFrames(2);
        // The push acts as an impulse, so a force of 4 changes the speed by 4 divided by the mass.
        EXPECT_NEAR(rb->velocity().z, 4 / rb->mass, 0.05f);
        driver.advanceFrames(2);
        EXPECT_NEAR(rb->velocity().z, 4 / rb->mass, 0.05f) << "pushed once";
    }
}

TEST_F(SquadHitBoxes, APartUnderSteadyFireAllocatesNothingForItsPushes) {
    auto [health, box] = part(SquadBodyPart::Body, 1);
    health->health = 1e9f;
    health->staggerChance = 0;
    // Room for more than the 110 hits to come, so the recording vector does not grow inside the
    // measured stretch.
    health->hits.reserve(200);
    // Still held by its rag-doll: the push is due every hit all the same,
    // and nothing else in the scene moves or allocates.
    auto* rb = box->gameObject().addComponent<Rigidbody>();
    rb->isKinematic = true;
    box->body = rb;
    auto hitEveryFrame = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            box->ApplyDamage(1, 5, {0, 0, 1}, {}, false);
            driver.advanceFrames(1);
        }
    };
    // Warm-up: whatever is allocated on first use happens before the count is taken.
    hitEveryFrame(10);
    const long before = testsupport::allocationCount();
    hitEveryFrame(100);
    EXPECT_EQ(testsupport::allocationCount() - before, 0);
    EXPECT_EQ(health->hits.size(), 110u);
}

TEST_F(SquadHitBoxes, AHitWithoutForceOrWithoutABodyPushesNothing) {
    auto [health, box] = part(SquadBodyPart::Body, 1);
    auto* rb = box->gameObject().addComponent<Rigidbody>();
    // The body is not kinematic here, so a wrongly applied push would show; gravity is off so that
    // nothing else moves it.
    rb->useGravity = false;
    box->body = rb;
    driver.advanceFrames(1);
    box->ApplyDamage(1, 0, {0, 0, 1}, {}, false);
    // A zero direction has no unit vector. Normalising it would give NaN, which the zero-length
    // check would also catch.
    box->ApplyDamage(1, 5, {0, 0, 0}, {}, false);
    driver.advanceFrames(2);
    EXPECT_FLOAT_EQ(glm::length(rb->velocity()), 0);
    // Only the box's reference is cleared; the body still exists and its velocity can be read.
    box->body.reset();
    box->ApplyDamage(1, 5, {0, 0, 1}, {}, false);
    driver.advanceFrames(2);
    EXPECT_FLOAT_EQ(glm::length(rb->velocity()), 0);
    // The hits that pushed nothing still delivered their damage.
    EXPECT_EQ(health->hits.size(), 3u);
}

}  // namespace
