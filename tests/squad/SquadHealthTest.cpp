/*
 * Checks how SquadHealth takes damage, regenerates, staggers, dies and is revived, on soldiers in
 * a scene whose time the tests step forward through the driver. A test builds its soldier, writes
 * the fields it needs, triggers damage or death, and reads back the health, the brain and the
 * messages the probe heard. The switches made by a lethal hit are read at once, while
 * regeneration, the end of a stagger and removal need the driver to advance first. The expected
 * numbers rest on a soldier that starts with 25 shields and 100 health.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SquadFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/FieldByName.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;
using squadtest::Soldier;
using squadtest::SquadScene;

namespace {

struct SquadHealthRules : SquadScene {
    Soldier one() { return soldier({{0, 0, 0}, 0, 0}); }
};

TEST_F(SquadHealthRules, ShieldsTakeDamageBeforeHealth) {
    struct Case {
        const char* name;
        std::vector<float> hits;
        float shields, health;
    };
    // The hits of a row land on a fresh soldier. For {10, 20}, the first leaves 15 shields; the
    // second uses those up and its last 5 bring health to 95.
    const std::vector<Case> cases = {
        {"within the shields", {10}, 15, 100},
        {"exactly the shields", {25}, 0, 100},
        {"through the shields", {30}, 0, 95},
        {"two hits, the second breaks through", {10, 20}, 0, 95},
        {"shields gone, all on health", {25, 10, 10}, 0, 80},
        {"refused: negative", {-10}, 25, 100},
        {"refused: not a number", {NAN}, 25, 100},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Soldier s = one();
        for (float h : c.hits) s.health->Damage(h, true, {}, false);
        EXPECT_FLOAT_EQ(s.health->shields, c.shields);
        EXPECT_FLOAT_EQ(s.health->health, c.health);
        EXPECT_FALSE(s.health->IsDead());
        world.destroy(*s.root);
    }
    // The capture spans the whole loop, so the warning from the negative case is still found after
    // its soldier is gone.
    EXPECT_TRUE(log.contains(LogLevel::Warning, "damage -10 refused"));
}

TEST_F(SquadHealthRules, ShieldsComeBackTenASecondAfterFiveQuietSecondsOfGameTime) {
    Soldier s = one();
    driver.advanceFrames(1);
    s.health->Damage(25, true, {}, false);
    // Stops just short of the five quiet seconds. The next 1.1 reach 6.0, and the 0.4 tolerance
    // leaves room for frame steps.
    driver.advanceSeconds(4.9);
    EXPECT_FLOAT_EQ(s.health->shields, 0);
    driver.advanceSeconds(1.1);  // one second of regeneration
    EXPECT_NEAR(s.health->shields, 10, 0.4f);

    // A new hit starts the quiet spell over.
    s.health->Damage(5, true, {}, false);
    // About 5, the regained 10 less this hit. It is read back because the regenerated amount is
    // only approximate.
    const float after = s.health->shields;
    driver.advanceSeconds(4.5);
    EXPECT_FLOAT_EQ(s.health->shields, after);

    // A paused game regenerates nothing, however long it stays paused.
    world.setTimeScale(0);
    driver.advanceSeconds(20);
    EXPECT_FLOAT_EQ(s.health->shields, after);
    world.setTimeScale(1);
    // Game time since the last hit becomes 4.5 + 4 = 8.5 seconds. The 3.5 past the quiet spell
    // could add 35, so the cap at 25 is what is tested.
    driver.advanceSeconds(4);
    EXPECT_FLOAT_EQ(s.health->shields, 25);  // back up, and no further
    EXPECT_FLOAT_EQ(s.health->health, 100);
}

TEST_F(SquadHealthRules, StaggerOddsThresholdAndIntervalOnASeededGenerator) {
    struct Case {
        const char* name;
        float chance, damage;
        double spacing;  // seconds between hits
        int hits;
        // Even odds over 200 hits should give about 100 staggers, and 75 to 125 leaves room for
        // chance. Rows with a certain outcome use the same number twice.
        int atLeast, atMost;
    };
    // A spacing of 1.1 keeps hits outside the one-second interval, so chance and threshold alone
    // decide. At 0.3, the next stagger comes after 4 x 0.3 = 1.2 seconds: hits 0, 4, up to 36, ten
    // of the 40.
    const std::vector<Case> cases = {
        {"even odds", 0.5f, 2, 1.1, 200, 75, 125},
        {"never", 0, 2, 1.1, 50, 0, 0},
        {"always", 1, 2, 1.1, 50, 50, 50},
        {"below the threshold", 1, 0.5f, 1.1, 50, 0, 0},
        // A hit every 0.3 s, sure to stagger: not again before a second has
        // passed, so every fourth hit.
        {"hits closer than the interval", 1, 2, 0.3, 40, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = [&] {
            // Seeded before the soldier is made, so that both runs start from the same generator
            // state.
            Random::seed(7);
            Soldier s = one();
            // Far more than 200 hits of 2 can use up. A death would also send messages to the
            // probe and be counted as a stagger.
            s.health->health = 1e6f;
            s.health->maxShields = s.health->shields = 0;
            s.health->staggerChance = c.chance;
            std::vector<long long> staggeredAt;
            for (int i = 0; i < c.hits; ++i) {
                // A hit counts as a stagger when the probe hears something during the Damage call
                // itself.
                const size_t before = s.probe->heard.size();
                s.health->Damage(c.damage, true, {}, false);
                if (s.probe->heard.size() > before) staggeredAt.push_back(i);
                driver.advanceSeconds(c.spacing);
            }
            EXPECT_EQ(s.brain->IsStaggered(), false);  // a stagger passes
            world.destroy(*s.root);
            return staggeredAt;
        };
        const std::vector<long long> first = run();
        EXPECT_GE(int(first.size()), c.atLeast);
        EXPECT_LE(int(first.size()), c.atMost);
        // The same seed staggers on the same hits.
        EXPECT_EQ(run(), first);
    }
}

TEST_F(SquadHealthRules, AStaggerReachesTheBrainForItsTime) {
    Soldier s = one();
    s.health->staggerChance = 1;
    s.brain->staggerTime = 0.5f;
    // The shields absorb all 5, yet the hit still staggers.
    s.health->Damage(5, true, {}, false);
    EXPECT_TRUE(s.brain->IsStaggered());
    EXPECT_TRUE(s.brain->IsAware());
    driver.advanceSeconds(0.6);
    EXPECT_FALSE(s.brain->IsStaggered());
}

// A soldier with everything the death switches over: rag-doll bodies, a hit
// collider kept off while alive, an animator, a gun and an aim (any
// component does), a navigation agent.
struct DeathSequence : SquadScene {
    struct Kit {
        Soldier s;
        Rigidbody* limb;
        Collider* ragdollCollider;
        Animator* animator;
        Component* gun;
        Component* aim;
        NavMeshAgent* agent;
    };
    // The limb starts kinematic with its collider off, and the other parts start enabled, so each
    // switch made by the death shows as a change.
    Kit kit(bool keepBody) {
        Kit k{soldier({{0, 0, 0}, 0, 0}), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
        GameObject& limb = world.createObject("Leg", k.s.root);
        k.limb = limb.addComponent<Rigidbody>();
        k.limb->isKinematic = true;
        k.ragdollCollider = limb.addComponent<BoxCollider>();
        k.ragdollCollider->setEnabled(false);
        k.animator = k.s.root->addComponent<Animator>();
        k.gun = world.createObject("Gun", k.s.root).addComponent<squadtest::MessageProbe>();
        k.aim = world.createObject("Aim", k.s.root).addComponent<squadtest::MessageProbe>();
        k.agent = k.s.root->addComponent<NavMeshAgent>();
        SquadHealth& h = *k.s.health;
        h.ragdollBodies = {k.limb};
        h.hitColliders = {k.ragdollCollider};
        h.animator = k.animator;
        h.gun = k.gun;
        h.aim = k.aim;
        h.agent = k.agent;
        h.destroyBodyOnDeath = !keepBody;
        h.staggerChance = 0;  // the probe hears the death alone
        h.bodyRemovalDelay = 2;
        return k;
    }
};

TEST_F(DeathSequence, TheLethalHitRunsEveryStepOnceAndTheBodyGoesAfterItsDelay) {
    Kit k = kit(false);
    // A Ref reads as false once its object is destroyed, which is how the removals below are
    // observed.
    Ref<GameObject> body = k.s.root;
    Ref<SquadBrain> brain = k.s.brain;
    driver.advanceFrames(1);
    // Shields take 25 and health 35, leaving 65, so the next hit brings health to exactly 0, which
    // already counts as dead.
    k.s.health->Damage(60, true, {}, false);
    EXPECT_FALSE(k.s.health->IsDead());
    k.s.health->Damage(65, true, {}, false);  // 25 shields + 100 health in all
    EXPECT_TRUE(k.s.health->IsDead());
    EXPECT_FALSE(k.s.target->alive);
    EXPECT_FALSE(k.limb->isKinematic);
    EXPECT_TRUE(k.ragdollCollider->enabled());
    EXPECT_FALSE(k.animator->enabled());
    EXPECT_FALSE(k.gun->enabled());
    EXPECT_FALSE(k.aim->enabled());
    EXPECT_FALSE(k.agent->enabled());
    // The comparison also fixes the order: the animation message comes before the brain's.
    EXPECT_EQ(k.s.probe->heard, (std::vector<std::string>{"PlayDeathAnimation", "OnAIDeath"}));
    EXPECT_FALSE(k.s.brain->isPerceiving());

    // Once per life.
    k.s.health->Damage(60, true, {}, false);
    k.s.health->Die();
    EXPECT_EQ(k.s.probe->heard.size(), 2u);

    driver.advanceFrames(1);
    EXPECT_FALSE(brain) << "the brain goes at once";
    EXPECT_TRUE(body);
    // Together with the single frame above this stays under the 2-second delay; the next 0.4
    // passes it.
    driver.advanceSeconds(1.8);
    EXPECT_TRUE(body);
    driver.advanceSeconds(0.4);
    EXPECT_FALSE(body) << "the body goes after its delay";
}

TEST_F(DeathSequence, AKeptBodyIsRevivedWithEverythingSwitchedBack) {
    Kit k = kit(true);
    k.s.health->playsDeathAnimation = true;
    Ref<SquadBrain> brain = k.s.brain;
    k.s.health->Damage(500, true, {}, false);
    ASSERT_TRUE(k.s.health->IsDead());
    EXPECT_TRUE(k.animator->enabled()) << "the death animation needs it";
    // Well past the 2-second removal delay, to show that a kept body ignores it.
    driver.advanceSeconds(5);
    ASSERT_TRUE(brain);
    EXPECT_TRUE(k.s.root->activeInHierarchy());

    LogCapture log;
    // Health of zero would be no life at all, so the call is refused and the soldier stays dead.
    k.s.health->Revive(0);
    EXPECT_TRUE(k.s.health->IsDead());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "refused"));

    k.s.health->Revive(80);
    k.s.brain->Reinitialise();
    EXPECT_FALSE(k.s.health->IsDead());
    EXPECT_FLOAT_EQ(k.s.health->health, 80);
    // Revive was given health only; the shields come back full.
    EXPECT_FLOAT_EQ(k.s.health->shields, 25);
    EXPECT_TRUE(k.s.target->alive);
    EXPECT_TRUE(k.limb->isKinematic);
    EXPECT_TRUE(k.gun->enabled());
    EXPECT_TRUE(k.aim->enabled());
    EXPECT_TRUE(k.agent->enabled());
    EXPECT_TRUE(k.s.brain->isPerceiving());
    // A new life dies again.
    k.s.health->Damage(500, true, {}, false);
    EXPECT_TRUE(k.s.health->IsDead());
    // The probe's list is not cleared between lives: two messages for each of two deaths, and none
    // from the revival.
    EXPECT_EQ(k.s.probe->heard.size(), 4u);
}

TEST_F(DeathSequence, DieByNameFromTheDriverOrAMessage) {
    Kit k = kit(true);
    EXPECT_TRUE(k.s.health->call("Die"));
    EXPECT_TRUE(k.s.health->IsDead());
    // No damage was dealt, so Die itself must bring the health down.
    EXPECT_LE(k.s.health->health, 0);
    std::string dead;
    // The third argument receives the result as text.
    EXPECT_TRUE(k.s.health->call("IsDead", {}, &dead));
    EXPECT_EQ(dead, "true");
}

}  // namespace

namespace {

TEST_F(SquadHealthRules, FieldsAndOperationsAreReachedByNameLikeAnyComponents) {
    Soldier s = one();
    // The driver's way: fields as text.
    auto write = [](Component& c, const char* field, const char* text) {
        // An unknown field name yields null and so counts as a failed write, like text that does
        // not parse.
        const FieldInfo* f = c.classInfo().findField(field);
        return f && f->fromText(c, text);
    };
    ASSERT_TRUE(write(*s.health, "shields", "5"));
    EXPECT_FLOAT_EQ(s.health->shields, 5);
    ASSERT_TRUE(write(*s.brain, "aiType", "Tactical"));
    EXPECT_EQ(s.brain->aiType, SquadAIType::Tactical);
    EXPECT_FALSE(write(*s.brain, "aiType", "Coward"));
    ASSERT_TRUE(write(*s.target, "enemyTeams", "[1, 3]"));
    EXPECT_EQ(s.target->enemyTeams, (std::vector<int>{1, 3}));
    EXPECT_EQ(readFieldText(*s.brain, "aiType").value_or(""), "Tactical");
    // A message reaches the brain, a delayed call the health.
    s.root->sendMessage("BecomeAware");
    EXPECT_TRUE(s.brain->IsAware());
    s.health->invoke("Die", 1.0);
    driver.advanceSeconds(0.9);
    EXPECT_FALSE(s.health->IsDead());
    driver.advanceSeconds(0.2);
    EXPECT_TRUE(s.health->IsDead());
}

}  // namespace
