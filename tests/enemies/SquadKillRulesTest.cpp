// What a squad soldier's death means to the mission: its number, the order
// the numbers must fall in, the agent that must live, the ten seconds from
// the first hit, and the last kill that hands over to the kill camera.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "enemies/SquadSoldierFixture.h"
#include "player/Finalbullet.h"

namespace squadsoldiertest {
namespace {

// A mission of `count` soldiers standing in a row, numbered 1 to `count`.
struct KillRules : SquadMission {
    // Plain pointers into the world, which owns the soldiers. One whose body has been removed
    // leaves a dangling entry here, so don't go through number(n) after that.
    std::vector<AIproperties*> soldiers;

    // Target is separate from count, so a test chooses whether its shots reach the last kill.
    // Mission flags are set before this call because soldier() runs a frame for each one it makes.
    void line(int count, int target) {
        for (int i = 0; i < count; ++i) soldiers.push_back(&soldier({float(i) * 3, 0, 0}));
        UIcontrol::Leveltarget = target;
    }
    // Counts from 1, like the numbers the soldiers carry, with no range check: 0 would wrap round
    // to a huge index.
    AIproperties& number(int n) { return *soldiers[size_t(n - 1)]; }
};

TEST_F(KillRules, SoldiersAreNumberedInTheOrderTheyAreMade) {
    UIcontrol::isSerialAiTarget = true;
    line(3, 3);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(health(number(n)).AiRandomNumber, n);
        EXPECT_EQ(health(number(n)).AiNumberCount->text, std::to_string(n)) << "the number floats over it";
    }
}

TEST_F(KillRules, WithoutAnOrderNoNumberFloats) {
    line(2, 2);
    EXPECT_EQ(health(number(2)).AiRandomNumber, 2);
    EXPECT_EQ(health(number(2)).AiNumberCount->text, "");
}

struct OrderCase {
    const char* what;
    // Numbers to shoot, first to last. The case goes on shooting after a kill that breaks the
    // order.
    std::vector<int> kills;
    std::string failure;
};

class KillInOrder : public KillRules, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(KillInOrder, FailsOnTheFirstKillOutOfOrder) {
    UIcontrol::isSerialAiTarget = true;
    // The target of 4 is more than the longest case kills, so the kill camera never steps in and
    // each death is an ordinary one.
    line(4, 4);
    for (int n : GetParam().kills) shoot(number(n));
    EXPECT_EQ(failure(), GetParam().failure);
    // A kill out of order still counts: {2, 1} fails at the 2 and yet ends with two kills.
    EXPECT_EQ(UIcontrol::Noofenemieskilled, int(GetParam().kills.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, KillInOrder,
    ::testing::Values(OrderCase{"InOrder", {1, 2, 3}, ""}, OrderCase{"ThreeFirst", {3}, "You miss the target!"},
                      OrderCase{"SkipsOne", {1, 3}, "You miss the target!"},
                      OrderCase{"SwapsTheFirstTwo", {2, 1}, "You miss the target!"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(KillRules, AnyOrderWithoutTheOrderRule) {
    line(3, 3);
    shoot(number(3));
    shoot(number(1));
    EXPECT_EQ(failure(), "");
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 2);
}

TEST_F(KillRules, KillingTheAgentFailsAndStillCounts) {
    UIcontrol::isAiNotToKill = true;
    // Three soldiers but a target of 2, so the agent's death is also the kill that reaches the
    // target.
    line(3, 2);
    UIcontrol::AiPlayerNotToKill = 2;
    shoot(number(1));
    EXPECT_EQ(failure(), "") << "another soldier is fair game";
    shoot(number(2));
    EXPECT_EQ(failure(), "You killed Wrong Enemie!");
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 2);
}

TEST_F(KillRules, SupportingSoldierIsNoKill) {
    line(2, 2);
    // Set after the soldier has its number. The shot below still kills it; only the count stays at
    // 0.
    health(number(1)).isHelpAi = true;
    shoot(number(1));
    EXPECT_TRUE(health(number(1)).Isdead);
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 0);
}

TEST_F(KillRules, DeathIsReportedOnTheHudAndTakesTheSoldierOffTheMap) {
    line(2, 2);
    AIproperties& s = number(1);
    bodyBox(s).ApplyDamage(1000, 0, engine::math::kForward, engine::Ref<AIproperties>(), true);
    SoldierHealth& h = health(s);
    EXPECT_TRUE(h.Isdead);
    EXPECT_TRUE(h.IsDead()) << "the package's death ran";
    // Two records of the death have to agree: the game's own Isdead and the package's IsDead().
    EXPECT_FALSE(h.enabled());
    EXPECT_EQ(targetText->text, "1 / 2");
    EXPECT_EQ(UIcontrol::NoofAIplayerkilledbyplayer, 1);
    EXPECT_FALSE(s.Thischeckmapbj->Iconobj->activeSelf());
    EXPECT_TRUE(s.Thischeckmapbj->DontChecknow);
    ASSERT_EQ(ui->AllAIagents.size(), 1u) << "a dead soldier is told nothing any more";
    // The list closes up after the removal, so number 2 is now at index 0.
    EXPECT_EQ(ui->AllAIagents[0].get(), &number(2));

    // Its body goes after the package's delay.
    const engine::Ref<GameObject> body = &s.gameObject();
    // Looks half a second before the delay ends and again a tenth after it. The second look goes
    // through the Ref alone, since s and h are gone with the body.
    driver.advanceSeconds(double(h.bodyRemovalDelay) - 0.5);
    EXPECT_TRUE(body);
    driver.advanceSeconds(0.6);
    EXPECT_FALSE(body);
}

TEST_F(KillRules, AHitThatLeavesItStandingCountsNothing) {
    line(1, 1);
    AIproperties& s = number(1);
    // What the bar divides by: 65 health over 100 gives the 0.65 at the end.
    s.Initialhealthvalue = 100;
    // Of the 60, shields take 25 and health the other 35, which leaves 65 of 100.
    shoot(s, 60);
    SoldierHealth& h = health(s);
    EXPECT_TRUE(h.isHitBullet);
    EXPECT_FALSE(h.Isdead);
    EXPECT_FLOAT_EQ(h.shields, 0) << "shields take the first of it";
    EXPECT_FLOAT_EQ(h.health, 65);
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 0);
    EXPECT_FLOAT_EQ(s.Thischeckmapbj->Healthbarimg->fillAmount(), 1) << "the bar shows the health before the hit";
    // The bar is one hit behind, so it takes a second hit to show the 65 left by the first.
    shoot(s, 5);
    EXPECT_FLOAT_EQ(s.Thischeckmapbj->Healthbarimg->fillAmount(), 0.65f);
}

TEST_F(KillRules, DamageThatIsNoNumberIsRefused) {
    line(1, 1);
    // NaN compares false with everything, so health spoiled by it would never test as zero or
    // less. The hit is turned away whole, before it even marks the soldier as hit.
    shoot(number(1), std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(health(number(1)).isHitBullet);
    EXPECT_FLOAT_EQ(health(number(1)).health, 100);
}

// ---- the last kill --------------------------------------------------------------------------

TEST_F(KillRules, LastKillHandsOverToTheKillCamera) {
    line(2, 2);
    shoot(number(1));
    EXPECT_FALSE(player->Finalbulletnow);
    // Raised here so that the last kill can be seen to lower it.
    UIcontrol::Enablezoom = true;
    AIproperties& last = number(2);
    shoot(last);
    EXPECT_TRUE(player->Finalbulletnow);
    EXPECT_FALSE(UIcontrol::Enablezoom);
    EXPECT_FALSE(last._Basescriptref->enabled()) << "it stops where it stands";
    EXPECT_FALSE(last._Gunscript->enabled());
    SoldierHealth& h = health(last);
    // The last kill comes in two steps: the shot counts it and freezes the soldier, and
    // Deathcheck() does the dying later.
    EXPECT_FALSE(h.Isdead) << "the kill camera finishes it";
    EXPECT_FALSE(h.IsDead());

    // Another hit while the camera flies is no second kill.
    shoot(last);
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 2);

    // The camera's bullet arrives at a body part and runs the death check.
    h.Deathcheck();
    // Only now do the death flags, the HUD line and the map marker follow. The count was already 2
    // from the shot, and a repeated check must not raise it.
    EXPECT_TRUE(h.Isdead);
    EXPECT_TRUE(h.IsDead());
    EXPECT_EQ(targetText->text, "2 / 2");
    EXPECT_TRUE(last.Thischeckmapbj->DontChecknow);
    h.Deathcheck();
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 2);
}

TEST_F(KillRules, LastKillWithoutAShotEndsNoMissionOfItsOwn) {
    line(1, 1);
    // Leaves out the closing true that shoot() passes, so this is damage but not a shot. With no
    // camera to wait for, the soldier dies at once, even as the last kill.
    bodyBox(number(1)).ApplyDamage(1000);
    EXPECT_FALSE(player->Finalbulletnow) << "only a shot starts the kill camera";
    EXPECT_TRUE(health(number(1)).Isdead);
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
}

// ---- ten seconds from the first hit ------------------------------------------------------------

struct ClockCase {
    const char* what;
    bool hit;
    double finalBulletFrom, finalBulletTo;  // seconds after the hit; equal: none
    double lookAt;                          // seconds after the hit
    bool failed;
};

class KillClock : public KillRules, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(KillClock, RunsFromTheFirstHit) {
    const ClockCase& c = GetParam();
    UIcontrol::isKillAiWithinTime = true;
    line(2, 2);
    AIproperties& s = number(1);
    // 30 damage uses up the shields and a little health, so the soldier lives on with its clock
    // running.
    if (c.hit) shoot(s, 30);
    double t = 0;
    if (c.finalBulletTo > c.finalBulletFrom) {
        driver.advanceSeconds(c.finalBulletFrom);
        // The test raises the kill camera's flag itself. Time under it is not charged: with 3 to 8
        // paused, 14.5 seconds count as 9.5 and pass, while 15.2 count as 10.2 and fail.
        Finalbullet::IsFinalBullet = true;
        driver.advanceSeconds(c.finalBulletTo - c.finalBulletFrom);
        Finalbullet::IsFinalBullet = false;
        t = c.finalBulletTo;
    }
    // lookAt is measured from the hit, so the time already run through the pause comes off.
    driver.advanceSeconds(c.lookAt - t);
    EXPECT_EQ(failure(), c.failed ? "Time up!,You miss the target!" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KillClock,
    ::testing::Values(ClockCase{"HitAndLeftFailsAfterTen", true, 0, 0, 10.1, true},
                      ClockCase{"HitAndLeftStandsAtNine", true, 0, 0, 9.8, false},
                      ClockCase{"PausedForTheKillCamera", true, 3, 8, 14.5, false},
                      ClockCase{"PausedThenRunsOut", true, 3, 8, 15.2, true},
                      ClockCase{"NeverHitNeverFails", false, 0, 0, 60, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(KillRules, ClockCountsWholeSecondsDown) {
    UIcontrol::isKillAiWithinTime = true;
    line(2, 2);
    SoldierHealth& h = health(number(1));
    shoot(number(1), 30);
    driver.advanceSeconds(0.5);
    // The whole number rounds up what is left: 9.5 seconds read as 10, and 6.5 as 7.
    EXPECT_EQ(h.AiKillTimer, 10);
    driver.advanceSeconds(3);
    EXPECT_EQ(h.AiKillTimer, 7);
    EXPECT_NEAR(h.Killtimer, 6.5, 0.05);
}

TEST_F(KillRules, LastKillOnTheLastSecondIsInTime) {
    UIcontrol::isKillAiWithinTime = true;
    line(1, 1);
    shoot(number(1), 30);
    // A tenth of a second is left when the killing shot lands, and the second that follows runs
    // past ten. The kill itself has to stop the clock, as the camera's flag is not up to pause it.
    driver.advanceSeconds(9.9);
    shoot(number(1));
    ASSERT_TRUE(player->Finalbulletnow);
    // The kill camera has not got going yet: its flag is still down.
    driver.advanceSeconds(1);
    EXPECT_EQ(failure(), "");
}

TEST_F(KillRules, ClockOnlyInTimedMissions) {
    line(2, 2);
    shoot(number(1), 30);
    driver.advanceSeconds(12);
    // Without the timed rule the hit starts nothing, and the count stays at its opening 10.
    EXPECT_EQ(health(number(1)).AiKillTimer, 10);
    EXPECT_EQ(failure(), "");
}

TEST_F(KillRules, KilledInTimeStopsTheClock) {
    UIcontrol::isKillAiWithinTime = true;
    line(2, 2);
    shoot(number(1), 30);
    // Killed at four seconds and watched until fourteen, well past the time its clock would have
    // run out. With a target of 2 this is an ordinary death, without the kill camera.
    driver.advanceSeconds(4);
    shoot(number(1));
    driver.advanceSeconds(10);
    EXPECT_EQ(failure(), "");
}

}  // namespace
}  // namespace squadsoldiertest
