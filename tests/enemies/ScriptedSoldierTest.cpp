// The scripted soldier as the player meets it: how many hits it takes, how
// it reacts to the first one, what its death does to the mission and to its
// body, how it becomes alert, how a sentry differs from a walker, and its
// endless cycle of fire and cover.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/SoldierFixture.h"
#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "player/Finalbullet.h"

using namespace soldiertest;
using engine::Vector3;

namespace {

const std::vector<std::string> kHitTriggers = {"Standhit", "Sithit", "Sit"};

// A trigger stays set until something clears it, and the soldier's own states set some before the
// test acts. Clearing them first means a trigger seen afterwards came from the step under test.
void resetTriggers(engine::Animator& a) {
    for (const char* t : {"Idle1", "Idle2", "Walk", "Run", "Shoot1", "Shoot2", "ShootingIdle1", "Standtosit", "Sithit",
                          "Standhit", "Sit"})
        a.resetTrigger(t);
}

}  // namespace

// ---- hits -------------------------------------------------------------------------------------------

TEST_F(SoldierFixture, BodyHitsTakeTenHealthEachAndTheLastOneKills) {
    // The second case does not divide evenly: 25 goes to 15, then 5, then -5, so the third hit
    // kills with less than a full hit's health left.
    struct Case {
        int health;
        int hitsToKill;
    };
    for (const Case c : {Case{100, 10}, Case{25, 3}}) {
        SCOPED_TRACE(c.health);
        // These counts are shared statics, so each case starts them afresh. A target of 5 keeps
        // the single kill from completing the mission.
        UIcontrol::Noofenemieskilled = 0;
        UIcontrol::Leveltarget = 5;
        content::SoldierPlacement placement = at({0, 0, 10});
        placement.health = c.health;
        AIplayercontrol& s = soldier("Soldier" + std::to_string(c.health), placement);
        driver.advanceFrames(2);

        for (int i = 1; i < c.hitsToKill; ++i) bodyHit(s);
        EXPECT_FALSE(s.IsDead);
        EXPECT_EQ(s.Healthvalue, c.health - 10 * (c.hitsToKill - 1));
        EXPECT_EQ(UIcontrol::Noofenemieskilled, 0);

        bodyHit(s);
        EXPECT_TRUE(s.IsDead);
        EXPECT_EQ(s.Currentstate, AIplayerstate::Dead);
        EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
        // A dead soldier is driven by neither its animator nor its navigation, which would
        // otherwise keep posing and moving the body.
        EXPECT_FALSE(anim(s).enabled());
        EXPECT_FALSE(agent(s).enabled());

        // The dead take nothing more: no second kill, no alert, no health change.
        const int health = s.Healthvalue;
        bodyHit(s);
        headHit(s);
        s.gameObject().sendMessage("Alertplayernow");
        driver.advanceFrames(2);
        EXPECT_EQ(s.Healthvalue, health);
        EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
        EXPECT_EQ(s.Currentstate, AIplayerstate::Dead);
    }
}

TEST_F(SoldierFixture, AHeadHitKillsAtOnceAndAsAFirstHitSetsNoHitAnimation) {
    // With 0 hits before, the head shot meets an unaware soldier, whose first body hit would have
    // set Standhit and Sit. With 4, it meets an alert one with 60 health left, so death cannot
    // come from an ordinary ten-point hit.
    for (int bodyHitsBefore : {0, 4}) {
        SCOPED_TRACE(bodyHitsBefore);
        UIcontrol::Noofenemieskilled = 0;
        UIcontrol::Leveltarget = 5;
        AIplayercontrol& s = soldier("Soldier" + std::to_string(bodyHitsBefore), at({0, 0, 10}));
        driver.advanceFrames(2);
        for (int i = 0; i < bodyHitsBefore; ++i) bodyHit(s);
        // Clears what the earlier body hits set; without it those triggers would fail the check on
        // kHitTriggers below.
        resetTriggers(anim(s));

        headHit(s);
        EXPECT_TRUE(s.IsDead);
        EXPECT_LE(s.Healthvalue, 0);
        EXPECT_TRUE(s.IsAttacked);
        EXPECT_EQ(s.Currentstate, AIplayerstate::Dead) << "a killing hit leaves the body dead, not firing";
        EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
        for (const std::string& t : kHitTriggers) EXPECT_FALSE(anim(s).isTriggerSet(t)) << t;
    }
}

// The reaction comes in two steps: the hit itself sets the hit triggers, the aimed pose and the
// Shoot state, and the firing trigger and particles are checked one frame later, once the soldier
// has run in that state.
TEST_F(SoldierFixture, TheFirstBodyHitCrouchesAnUnawareSoldierIntoAimedFire) {
    AIplayercontrol& s = soldier("Soldier", at({0, 0, 10}));
    driver.advanceFrames(2);
    ASSERT_FALSE(s.IsAttacked);
    resetTriggers(anim(s));

    bodyHit(s);
    EXPECT_TRUE(anim(s).isTriggerSet("Standhit"));
    EXPECT_TRUE(anim(s).isTriggerSet("Sit"));
    EXPECT_FALSE(anim(s).isTriggerSet("Sithit"));
    EXPECT_TRUE(s.IsAttacked);
    EXPECT_EQ(s.shootingtype, 2);
    EXPECT_EQ(s.Currentstate, AIplayerstate::Shoot);
    EXPECT_EQ(agent(s).speed, 0);
    const engine::Transform& gun = s.Gunobj->transform();
    const engine::Transform& aim = s.Aimpositionobj->transform();
    EXPECT_LT(engine::math::distance(gun.position(), aim.position()), 1e-4f);
    EXPECT_LT(engine::math::angle(gun.rotation(), aim.rotation()), 0.1f);
    // The aimed crouch pitches the chest by 30 degrees; offset is the rotation laid on the Spine,
    // as the fire-and-cover test checks.
    EXPECT_FLOAT_EQ(s.offset.x, 30);
    EXPECT_FLOAT_EQ(s.offset.y, 0);

    driver.advanceFrames(1);
    EXPECT_TRUE(anim(s).isTriggerSet("Shoot2")) << "crouched fire";
    EXPECT_FALSE(anim(s).isTriggerSet("Shoot1"));
    EXPECT_TRUE(s.Shootparticles->activeSelf());
}

TEST_F(SoldierFixture, LaterHitsPlayTheCrouchedHitWhenCrouchedOrInCoverElseTheStandingOne) {
    struct Case {
        const char* name;
        int shootingtype;
        AIplayerstate state;
        const char* expected;
        const char* notExpected;
    };
    // The third case separates state from style: style 1 alone would give Standhit, but being in
    // Hide makes it the crouched hit.
    const Case cases[] = {
        {"crouched fire", 2, AIplayerstate::Shoot, "Sithit", "Standhit"},
        {"standing fire", 1, AIplayerstate::Shoot, "Standhit", "Sithit"},
        {"standing, in cover", 1, AIplayerstate::Hide, "Sithit", "Standhit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIplayercontrol& s = soldier(c.name, at({0, 0, 10}));
        driver.advanceFrames(2);
        // Alerted first, so that the hit takes the path for a soldier already attacked. Style and
        // state are set after it because the alert chooses its own.
        s.Alertplayernow();
        s.shootingtype = c.shootingtype;
        s.Currentstate = c.state;
        resetTriggers(anim(s));
        bodyHit(s);
        EXPECT_TRUE(anim(s).isTriggerSet(c.expected));
        EXPECT_FALSE(anim(s).isTriggerSet(c.notExpected));
        EXPECT_FALSE(anim(s).isTriggerSet("Sit")) << "an alert soldier does not crouch again";
        EXPECT_EQ(s.shootingtype, c.shootingtype);
        // The soldiers of all three cases are placed on the same spot, so the finished one is
        // switched off before the next is built.
        s.gameObject().setActive(false);
    }
}

// ---- death ---------------------------------------------------------------------------------------------

TEST_F(SoldierFixture, TheKillThatCompletesTheTargetStartsTheKillCameraOtherKillsThrowTheBodyAway) {
    // Turned a little, so "away from the player" is not just the line between them.
    playerObj->transform().setRotation(engine::math::euler(0, 30, 0));
    const Vector3 away = playerObj->transform().forward();
    GameObject& finalSet = world.createObject("Finalset");
    finalSet.setActive(false);
    auto* bullet = finalSet.addComponent<Finalbullet>();
    body->Finalset = &finalSet;

    // The completing kill has to come second: it sets Finalbulletnow and switches Finalset on, and
    // nothing in the loop turns them back, so in the other order the checks for false would fail.
    for (const bool completes : {false, true}) {
        SCOPED_TRACE(completes ? "last kill" : "not the last kill");
        UIcontrol::Noofenemieskilled = 2;
        UIcontrol::Leveltarget = completes ? 3 : 5;
        const Vector3 where{completes ? 10.0f : -10.0f, 0, 10};
        AIplayercontrol& s = soldier(completes ? "Last" : "Other", at(where));
        driver.advanceFrames(2);
        std::vector<Vector3> before;
        for (const auto& b : s.Allragdollobjects) before.push_back(b->transform().position());

        headHit(s);
        EXPECT_EQ(UIcontrol::Noofenemieskilled, 3);
        EXPECT_EQ(body->Finalbulletnow, completes);
        EXPECT_EQ(finalSet.activeSelf(), completes);
        driver.advanceSeconds(0.5);

        for (size_t i = 0; i < s.Allragdollobjects.size(); ++i) {
            const engine::Rigidbody& b = *s.Allragdollobjects[i];
            const Vector3 moved = b.transform().position() - before[i];
            SCOPED_TRACE(b.gameObject().name());
            // Parts left kinematic ignore forces and gravity, which is what keeps the body
            // standing for the kill camera; otherwise they are released and fly.
            EXPECT_EQ(b.isKinematic, completes);
            if (completes) {
                EXPECT_LT(engine::math::magnitude(moved), 1e-3f) << "the kill camera finds the body as it stood";
            } else {
                // Height is left out because gravity moves the parts as well. The second check
                // compares directions alone: a dot product above 0.9 between unit vectors allows
                // about 26 degrees off the player's forward axis.
                const Vector3 flat{moved.x, 0, moved.z};
                EXPECT_GT(glm::dot(flat, away), 0.5f) << "pushed along the player's forward axis";
                EXPECT_GT(glm::dot(engine::math::normalized(flat), away), 0.9f);
            }
        }
        if (completes) {
            EXPECT_LT(engine::math::distance(Finalbullet::Finalcharacterpos, s.transform().position()), 1e-3f);
            EXPECT_NEAR(bullet->distance, engine::math::distance(kPlayerAt, s.transform().position()), 0.01f)
                << "the kill camera measured its flight to this soldier";
        }
    }
}

// ---- becoming alert ---------------------------------------------------------------------------------------

TEST_F(SoldierFixture, ADeadComradeInFrontAlertsTheSoldierWhichAlertsAComradeWithinFifty) {
    // One yard has a living comrade and the other a dead one. The living case runs for longer, to
    // show that it is the death, not a comrade in view, that alarms the watcher.
    for (const bool comradeDead : {false, true}) {
        SCOPED_TRACE(comradeDead ? "dead comrade" : "living comrade");
        // Each case in its own yard: the soldiers of one must not see the other's.
        const float x = comradeDead ? 25.0f : -25.0f;
        UIcontrol::Noofenemieskilled = 0;
        UIcontrol::Leveltarget = 1;  // the comrade's death ends the mission: its body stays standing
        AIplayercontrol& watcher = soldier("Watcher", at({x, 0, 10}));
        AIplayercontrol& comrade = soldier("Comrade", at({x, 0, 7}));   // 3 units in front of the eye
        AIplayercontrol& near = soldier("Near", at({x + 12, 0, 14}));   // within 50 of the watcher
        // In the dead case this is (5, 60), about 53.9 from the watcher and 56.0 from the near
        // soldier, so neither can pass the alert on to it.
        AIplayercontrol& far = soldier("Far", at({x > 0 ? x - 20 : x + 20, 0, 60}));  // beyond 50 of both
        driver.advanceFrames(2);
        if (comradeDead) headHit(comrade);

        // The look is a repeated call and not part of each frame; just over a second is long
        // enough for one to have come round.
        driver.advanceSeconds(1.05);
        EXPECT_EQ(watcher.IsAttacked, comradeDead);
        EXPECT_EQ(near.IsAttacked, comradeDead) << "the alert spreads to a comrade";
        EXPECT_FALSE(far.IsAttacked);
        if (comradeDead) {
            EXPECT_EQ(watcher.Currentstate, AIplayerstate::Shoot);
            EXPECT_EQ(watcher.shootingtype, 1);
            EXPECT_EQ(near.Currentstate, AIplayerstate::Shoot);
            EXPECT_FALSE(watcher.isInvoking("CheckDeadAIplayer")) << "the look stops once it has found one";
        } else {
            driver.advanceSeconds(2);
            EXPECT_FALSE(watcher.IsAttacked);
            EXPECT_TRUE(watcher.isInvoking("CheckDeadAIplayer"));
        }
        for (AIplayercontrol* s : {&watcher, &comrade, &near, &far}) s->gameObject().setActive(false);
    }
}

TEST_F(SoldierFixture, AnAlertVolumeAlertsTheSoldierWhoseBodyEntersIt) {
    AIplayercontrol& walker = soldier("Walker", at({0, 0, 10}));
    // The two are about 80 apart once the walker is in the volume, beyond the 50 at which an alert
    // spreads, so the walker's alarm cannot reach this one.
    AIplayercontrol& other = soldier("Other", at({-50, 0, 50}));  // far from the walker and the volume
    // Something of the other soldier's that is not on the enemy layer.
    GameObject& pack = world.createObject("Backpack", &other.gameObject());
    pack.addComponent<engine::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
    pack.addComponent<engine::Rigidbody>()->isKinematic = true;
    content::buildAlertVolume(*mission, "AlertVolume", {20, 1, 10}, {4, 2, 4});
    driver.advanceFrames(3);

    // The pack goes into the volume while its owner stays behind. As a child of the soldier, it
    // would alert it if the volume looked up the hierarchy without regard to the layer.
    pack.transform().setPosition({20, 1, 10});
    driver.advanceSeconds(0.2);
    EXPECT_FALSE(other.IsAttacked) << "only enemy-layer bodies count";
    EXPECT_FALSE(walker.IsAttacked);

    walker.transform().setPosition({20, 0, 10});
    // Overlaps are found when physics steps, not when the position is set, so some time has to
    // pass.
    driver.advanceSeconds(0.2);
    EXPECT_TRUE(walker.IsAttacked);
    EXPECT_EQ(walker.Currentstate, AIplayerstate::Shoot);
    EXPECT_FALSE(other.IsAttacked);
}

TEST_F(SoldierFixture, SpaceOpensFireAtOnce) {
    AIplayercontrol& s = soldier("Soldier", at({0, 0, 10}));
    driver.advanceFrames(2);
    world.service<engine::InputSystem>().script().tap(engine::KeyCode::Space);
    driver.advanceFrames(1);
    EXPECT_EQ(s.Currentstate, AIplayerstate::Shoot);
    EXPECT_TRUE(s.Shootparticles->activeSelf());
}

// ---- walking --------------------------------------------------------------------------------------------------

TEST_F(SoldierFixture, AfterIdletimeASoldierSetsOffOnlyAWalkerWalksASentryStaysPutInWalk) {
    for (const bool walkable : {false, true}) {
        SCOPED_TRACE(walkable ? "walker" : "sentry");
        content::SoldierPlacement placement = at({walkable ? 25.0f : -25.0f, 0, 0});
        placement.walkable = walkable;
        AIplayercontrol& s = soldier(walkable ? "Walker" : "Sentry", placement);
        // Idling lasts about 3 s: still Idle at 2.9, then Walk must come within the next 0.3.
        driver.advanceSeconds(2.9);
        EXPECT_EQ(s.Currentstate, AIplayerstate::Idle);
        EXPECT_TRUE(anim(s).isTriggerSet("Idle1"));
        ASSERT_GT(secondsUntil([&] { return s.Currentstate == AIplayerstate::Walk; }, 0.3), 0);
        ASSERT_TRUE(agent(s).hasDestination());
        const Vector3 start = s.transform().position();
        const Vector3 goal = agent(s).destination();

        if (!walkable) {
            // The sentry is given a destination too, but with its speed at 0 it cannot arrive, and
            // so it stays in Walk instead of returning to Idle. Ten seconds leave time for a slow
            // drift to show.
            driver.advanceSeconds(10);
            EXPECT_EQ(s.Currentstate, AIplayerstate::Walk);
            EXPECT_EQ(agent(s).speed, 0);
            EXPECT_FALSE(anim(s).isTriggerSet("Walk"));
            EXPECT_LT(engine::math::distance(s.transform().position(), start), 0.05f);
            EXPECT_LT(engine::math::distance(agent(s).destination(), goal), 0.01f) << "the destination is kept";
        } else {
            driver.advanceFrames(2);
            EXPECT_FLOAT_EQ(agent(s).speed, s.walkspeed);
            EXPECT_TRUE(anim(s).isTriggerSet("Walk"));
            // Arrival is what ends the walk, so the position is then compared with the goal noted
            // when it set off.
            ASSERT_GT(secondsUntil([&] { return s.Currentstate == AIplayerstate::Idle; }, 30), 0);
            EXPECT_EQ(agent(s).speed, 0);
            EXPECT_LT(engine::math::distance(s.transform().position(), goal), 0.6f) << "arrived before idling";
        }
        s.gameObject().setActive(false);
    }
}

// ---- fire and cover ----------------------------------------------------------------------------------------------

TEST_F(SoldierFixture, EightSecondsOfFireThenARunToCoverThreeSecondsCrouchedThenFireAgain) {
    content::SoldierPlacement placement = at({0, 0, 10}, 90);  // looking away to the side
    const Vector3 cover{6, 0, 12};
    placement.hidePoints = {cover};
    AIplayercontrol& s = soldier("Soldier", placement);
    driver.advanceFrames(2);
    engine::LogCapture log;

    s.Alertplayernow();
    // This second is part of the eight: the count below adds it back, so the wait expected there
    // is about 7 s.
    driver.advanceSeconds(1);
    EXPECT_EQ(s.Currentstate, AIplayerstate::Shoot);
    EXPECT_TRUE(s.Isshooting);
    EXPECT_TRUE(s.Shootparticles->activeSelf());
    EXPECT_TRUE(anim(s).isTriggerSet("Shoot1"));
    EXPECT_GT(facing(s.transform(), kPlayerAt), 0.99f) << "turned to face the player";
    // The IK pass aims the gun at the player's look point and bends the chest.
    EXPECT_TRUE(s.Shootnow);
    EXPECT_GT(facing(s.Gunobj->transform(), lookObj->transform().position()), 0.99f);
    // offset.z carries how much higher the player stands than the soldier, so the chest bends with
    // the difference in height; the next check ties offset to the Spine's actual rotation.
    EXPECT_NEAR(s.offset.z, kPlayerAt.y - s.transform().position().y, 1e-3f);
    EXPECT_LT(engine::math::angle(s.transform().find("Spine")->localRotation(), engine::math::euler(s.offset)), 0.1f);
    EXPECT_FLOAT_EQ(anim(s).ikPositionWeight(engine::AvatarIKGoal::LeftHand), 1);
    EXPECT_LT(engine::math::distance(anim(s).ikPosition(engine::AvatarIKGoal::RightHand),
                                     s.righhandpos->transform().position()),
              1e-3f);
    EXPECT_TRUE(log.contains("Exists in this..."));

    const double fired = 1 + secondsUntil([&] { return s.Currentstate != AIplayerstate::Shoot; }, 8);
    EXPECT_NEAR(fired, 8, 0.05);
    EXPECT_EQ(s.Currentstate, AIplayerstate::Hide);
    EXPECT_TRUE(log.contains("Shooting stopped..."));
    EXPECT_FALSE(s.Isshooting);
    EXPECT_FALSE(s.Shootparticles->activeSelf());
    EXPECT_LT(engine::math::distance(s.Gunobj->transform().position(), s.Normalpositionobj->transform().position()),
              1e-4f);

    driver.advanceFrames(2);
    EXPECT_FLOAT_EQ(agent(s).speed, 10);
    EXPECT_TRUE(anim(s).isTriggerSet("Run"));
    // The state is Hide both on the run and in the crouch, so it cannot show the arrival; the log
    // line can.
    ASSERT_GT(secondsUntil([&] { return log.contains("Hide now..."); }, 5), 0);
    EXPECT_LT(engine::math::distance(s.transform().position(), cover), 0.6f);
    EXPECT_EQ(agent(s).speed, 0);
    EXPECT_TRUE(anim(s).isTriggerSet("Standtosit"));
    const engine::Transform& chest = *s.transform().find("Spine");
    EXPECT_LT(engine::math::angle(chest.localRotation(), engine::math::euler(s.offset)), 0.1f)
        << "the gun is down and the chest straight again";

    // Counted from the arrival, not from the end of firing, so the length of the run does not
    // matter to the 3 s.
    const double crouched = secondsUntil([&] { return s.Currentstate == AIplayerstate::Shoot; }, 4);
    EXPECT_NEAR(crouched, 3, 0.05);
    EXPECT_TRUE(s.Issit) << "the crouch finished on the way";
    EXPECT_LT(engine::math::distance(s.Gunobj->transform().position(), s.Aimpositionobj->transform().position()), 1e-4f);
    EXPECT_FLOAT_EQ(s.offset.x, 30);
    // The gun is already up when the state changes; Isshooting is checked a frame later, after the
    // soldier has run in Shoot.
    driver.advanceFrames(1);
    EXPECT_TRUE(s.Isshooting);
    EXPECT_LT(engine::math::distance(s.transform().position(), cover), 0.6f) << "fires from cover";
    EXPECT_LT(engine::math::angle(chest.localRotation(), engine::math::euler(s.offset)), 0.1f)
        << "the chest follows the aimed pose";
}

TEST_F(SoldierFixture, AFiringStyleWithoutATriggerGoesToTheAnimatorUnderItsName) {
    AIplayercontrol& s = soldier("Soldier", at({0, 0, 10}));
    driver.advanceFrames(2);
    engine::LogCapture log;
    s.Alertplayernow();
    // Set after the alert, which puts in style 1 itself. The two checks at the end show that a
    // style without a trigger does not fall back to Shoot1 or Shoot2.
    s.shootingtype = 3;
    driver.advanceFrames(2);
    EXPECT_EQ(s.Currentstate, AIplayerstate::Shoot);
    // An animator with the soldier's controller refuses the name and says so;
    // one without (a soldier built into a running scene) declares it.
    EXPECT_TRUE(log.contains("\"Shoot3\" does not exist") || anim(s).isTriggerSet("Shoot3"));
    EXPECT_FALSE(anim(s).isTriggerSet("Shoot1"));
    EXPECT_FALSE(anim(s).isTriggerSet("Shoot2"));
}

TEST_F(SoldierFixture, AShootingIdleStartWaitsThenOpensFire) {
    content::SoldierPlacement placement = at({0, 0, 10});
    placement.start = AIplayerstate::ShootingIdle;
    AIplayercontrol& s = soldier("Soldier", placement);
    driver.advanceSeconds(1);
    EXPECT_EQ(s.Currentstate, AIplayerstate::ShootingIdle);
    EXPECT_TRUE(anim(s).isTriggerSet("ShootingIdle1"));
    EXPECT_FALSE(s.Isshooting);
    // A positive result means the state was reached within the limit. With the second already run,
    // the whole wait may last up to about 2.1 s.
    EXPECT_GT(secondsUntil([&] { return s.Currentstate == AIplayerstate::Shoot; }, 1.1), 0);
    EXPECT_TRUE(s.Isshooting);
}
