// What hurts or ends a mission from the level itself: mines and their
// blasts, the finish, and effects that switch themselves off.

#include <gtest/gtest.h>

#include <string>

#include "content/PropKit.h"
#include "enemies/Checkexplosion.h"
#include "enemies/DestroyAfter.h"
#include "mission/InGameUIManager.h"
#include "mission/LevelCompletePage.h"
#include "platform/core/Templates.h"
#include "player/Poolmanager.h"
#include "PropsFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Brings a player or another walker up to hazards and the finish, and reads the outcome from hit
// points, camera state and the level-complete page. The constructor prepares the ground and the
// mission controller, while each test makes its own bodies. Walking is done with small
// CharacterController moves, one per frame, so that contacts are noticed along the way. The last
// test needs no player: it only lets time pass for a pooled effect.
struct HazardFixture : propstest::PropsFixture {
    HazardFixture() {
        ground();
        missionController();
    }
    // Reads the inherited body, so a player must exist when this is called.
    std::string cameraState() const { return body->Playercamanim->currentState(); }
};

TEST_F(HazardFixture, ABlastHurtsAndShakesOnlyWithinElevenUnitsAndNeverDuringTheKillCamera) {
    struct Case {
        float distance;
        bool killCamera;
        float health;
        const char* camera;
    };
    // A hit costs 30 hit points. The second case sits exactly on the limit and must do nothing, so
    // the reach is below 11 and not up to it. The third repeats the first distance with the kill
    // camera on, which leaves that flag as the only reason for no damage.
    const Case cases[] = {{10.9f, false, 70, "NormalShake"}, {11.0f, false, 100, "Normal"}, {10.9f, true, 100, "Normal"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << (c.killCamera ? " during the kill camera" : ""));
        playercontroller& player = playerBody();
        driver.advanceSeconds(0.5);  // standing on the ground
        // Set before the blast is switched on, because the blast decides as soon as it runs.
        player.Finalbulletnow = c.killCamera;
        GameObject& blast = world.createObject("Blast");
        blast.setActive(false);
        // Measured from where the player stands after settling, and placed while the blast is
        // inactive, so that height adds nothing and dist comes out as the case's distance.
        blast.transform().setPosition(player.transform().position() + Vector3{0, 0, c.distance});
        auto* check = blast.addComponent<Checkexplosion>();
        blast.setActive(true);
        driver.advanceFrames(2);
        EXPECT_NEAR(check->dist, c.distance, 1e-3f);
        EXPECT_FLOAT_EQ(player.hitpoints, c.health);
        EXPECT_EQ(cameraState(), c.camera);
        world.destroy(blast);
        // Each case needs a new player with full hit points and an unshaken camera.
        world.destroy(player.gameObject());
        driver.advanceFrames(1);
    }
}

TEST_F(HazardFixture, AMineGoesOffOnceWhenThePlayerStepsOnIt) {
    GameObject& mission = world.createObject("Level1");
    GameObject& mine = content::buildExplosive(mission, "Mine", {0, 0, 3}, {2, 1, 2});
    GameObject* blast = world.find("MineBlast");
    ASSERT_EQ(blast, nullptr) << "the blast waits, switched off";
    playercontroller& player = playerBody({0, 1, 0});
    driver.advanceSeconds(0.5);
    EXPECT_FLOAT_EQ(player.hitpoints, 100);

    // Something else walking over it sets nothing off.
    GameObject& crate = world.createObject("Walker");
    auto* walker = crate.addComponent<engine::CharacterController>();
    crate.transform().setPosition({0, 1, 6});
    for (int i = 0; i < 30; ++i) {
        // Thirty steps of 0.1 take the walker from z = 6 to the mine's centre at z = 3, with a
        // slight downward push to keep it on the ground. The player is only about 3 units from the
        // mine, so a blast set off here would cost 30 hit points and be noticed.
        walker->Move({0, -0.05f, -0.1f});
        driver.advanceFrames(1);
    }
    EXPECT_FLOAT_EQ(player.hitpoints, 100);

    auto* cc = player.gameObject().getComponent<engine::CharacterController>();
    for (int i = 0; i < 30; ++i) {
        // Covers 3 units in z, from the start at 0 onto the mine. The 70 expected afterwards
        // stands for exactly one blast.
        cc->Move({0, 0, 0.1f});
        driver.advanceFrames(1);
    }
    EXPECT_FLOAT_EQ(player.hitpoints, 70);
    EXPECT_EQ(cameraState(), "NormalShake");
    driver.advanceSeconds(1);
    EXPECT_EQ(cameraState(), "Normal") << "the shake settles";

    // Off and on again over the mine: it has gone off already.
    for (int i = 0; i < 30; ++i) {
        // Fifteen steps of -0.3 lead 4.5 units back off the mine, and fifteen of +0.3 return to
        // it. A second blast would leave 40.
        cc->Move({0, 0, i < 15 ? -0.3f : 0.3f});
        driver.advanceFrames(1);
    }
    EXPECT_FLOAT_EQ(player.hitpoints, 70);
    (void)mine;
}

TEST_F(HazardFixture, OnlyThePlayersBodyTouchingTheFinishCompletesTheLevel) {
    struct Case {
        const char* tag;
        const char* name;
        bool completes;
    };
    // The second and third cases each get one half right, the tag or the name, which shows that
    // both are required.
    const Case cases[] = {{"Player", "Player", true}, {"Player", "AI_Player", false}, {"Untagged", "Player", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.name);
        GameObject& pages = world.createObject("InGameUIManager");
        GameObject& completeObj = world.createObject("LevelCompletePage");
        auto* complete = completeObj.addComponent<LevelCompletePage>();
        // Switched off beforehand, so it can be active at the end only if the finish opened it.
        completeObj.setActive(false);
        pages.addComponent<InGameUIManager>()->_levelcompletepage = complete;
        GameObject& mission = world.createObject("Level1");
        content::buildFinishTrigger(mission, "Finish", {0, 1, 3}, {4, 2, 1});

        GameObject& walker = world.createObject(c.name);
        walker.setTag(c.tag);
        walker.transform().setPosition({0, 1, 0});
        auto* cc = walker.addComponent<engine::CharacterController>();
        cc->height = 1.8f;
        cc->radius = 0.4f;
        driver.advanceFrames(1);
        for (int i = 0; i < 40; ++i) {
            // Unhindered, forty steps of 0.1 would end at z = 4. Staying below 2.5 therefore means
            // that the walker was stopped, in the cases that do not complete the level as well.
            cc->Move({0, 0, 0.1f});
            driver.advanceFrames(1);
        }
        EXPECT_LT(walker.transform().position().z, 2.5f) << "the finish is solid";
        EXPECT_EQ(completeObj.activeSelf(), c.completes);
        for (GameObject* o : {&pages, &completeObj, &mission, &walker}) world.destroy(*o);
        driver.advanceFrames(1);
    }
}

// Template builder that puts a single component on a new root, so the pool can create the effect
// under test by its registered name.
template <class C>
void selfEnding(GameObject& root) {
    root.addComponent<C>();
}

TEST_F(HazardFixture, APooledEffectGoesBackToItsPoolAFractionOfASecondAfterEachActivation) {
    engine::Templates::registerTemplate("HazardsTest.DestroyAfter", selfEnding<DestroyAfter>);
    engine::Templates::registerTemplate("HazardsTest.Disableit", selfEnding<Disableit>);
    for (const char* name : {"HazardsTest.DestroyAfter", "HazardsTest.Disableit"}) {
        SCOPED_TRACE(name);
        GameObject& holder = world.createObject("Poolmanager");
        auto* pool = holder.addComponent<Poolmanager>();
        // The list is indexed by effect type, so it gets its full size even though only the
        // hiteffect entry is filled in.
        pool->Allbulletobjects.resize(kEffectTypeCount);
        auto& hits = pool->Allbulletobjects[size_t(EffectType::hiteffect)];
        hits.Objecttoinstantiate = name;
        // With room for one object, a second request has to come back empty while the first is
        // active, and a later success proves that the object was returned.
        hits.Maximumvalue = 1;
        const int type = pool->GetEffectIndex(EffectType::hiteffect);

        engine::Ref<GameObject> effect = pool->GetPoolobject(type);
        ASSERT_TRUE(effect);
        EXPECT_TRUE(effect->activeSelf());
        EXPECT_FALSE(pool->GetPoolobject(type)) << "the only one is in use";
        driver.advanceSeconds(0.13);
        EXPECT_TRUE(effect->activeSelf());
        // Total time is now 0.17 s, so the two checks enclose the switch-off between 0.13 and 0.17
        // s.
        driver.advanceSeconds(0.04);
        EXPECT_FALSE(effect->activeSelf()) << "back in the pool";

        EXPECT_EQ(pool->GetPoolobject(type), effect) << "and handed out again";
        driver.advanceSeconds(0.1);
        // Switched off early by its user and woken again: a full 0.15 s once more.
        effect->setActive(false);
        effect->setActive(true);
        // The effect had already run for 0.1 s before it was switched off and on. If the old
        // countdown had survived, it would end 0.05 s after waking and this check at 0.13 s would
        // find the effect inactive.
        driver.advanceSeconds(0.13);
        EXPECT_TRUE(effect->activeSelf());
        driver.advanceSeconds(0.04);
        EXPECT_FALSE(effect->activeSelf());
        world.destroy(holder);
        // Destroyed separately from the pool's holder, so the second component type starts with no
        // effect left over.
        world.destroy(*effect);
        driver.advanceFrames(1);
    }
}

}  // namespace
