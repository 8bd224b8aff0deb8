/*
 * Sets shooters of team 1 against a team 0 enemy and checks when they fire, what they hit and what
 * they throw. Most tests use a gun subclass that records shots, volleys and grenade counts through
 * the base class's hooks and still lets the base class fire. A scene helper builds a shooter
 * inactive, applies the test's settings and activates it; from there the brain's sight, the aim's
 * turn and the gun's cycle work frame by frame. Loops over cases destroy their soldiers and run a
 * frame before the next case, as the world is shared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "SquadFixture.h"
#include "platform/core/FieldByName.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "support/AllocationCount.h"

using namespace engine;
using squadtest::Soldier;
using squadtest::SoldierSetup;
using squadtest::SquadScene;

namespace {

// A gun that notes when it shot and how its volleys went, and fires the
// package's bullets all the same.
class LoggingGun : public SquadGun {
    ENGINE_COMPONENT(LoggingGun, SquadGun)
public:
    std::vector<double> shotTimes;
    int volleysStarted = 0, volleysEnded = 0;
    // Grenades thrown by the end of each volley.
    std::vector<int> thrownAfterVolley;
    bool permission = true;
    int permissionAsked = 0;

protected:
    // Notes game time, which stands still while the time scale is 0, then passes the shot on;
    // without the base call no bullet would fly.
    void Shoot(const Vector3& origin, const Vector3& direction) override {
        shotTimes.push_back(world().time());
        SquadGun::Shoot(origin, direction);
    }
    // Starts and ends are counted apart, so a volley broken off by death can be checked for its
    // ending.
    void OnVolley(bool started) override {
        if (started) ++volleysStarted;
        else {
            ++volleysEnded;
            // Before this volley's own throw, which follows its end.
            thrownAfterVolley.push_back(GrenadesThrown());
        }
    }
    bool MayThrowGrenade() override {
        ++permissionAsked;
        return permission;
    }
};

}  // namespace

ENGINE_CLASS_TABLE(LoggingGun, (void)b)

namespace {

struct Armed {
    Soldier s;
    SquadAimRotation* aim;
    LoggingGun* gun;
};

struct SquadGunScene : SquadScene {
    // A team-1 soldier with an aim and a gun, its muzzle in front of its chest.
    Armed armed(const SoldierSetup& setup, const std::function<void(LoggingGun&)>& setUp = {}) {
        // Stays inactive until the muzzle, aim, gun and settings are in place, because the health
        // looks up the aim and gun on its own body and the gun should start with its final values.
        Soldier s = soldier(setup, "shooter", false);
        GameObject& muzzle = world.createObject("Muzzle", s.root);
        muzzle.transform().setLocalPosition({0, 1.4f, 0.4f});
        auto* aim = s.root->addComponent<SquadAimRotation>();
        auto* gun = s.root->addComponent<LoggingGun>();
        gun->muzzle = &muzzle;
        // Straight shots make hits countable. This is set ahead of setUp, so a test can still
        // choose its own spread.
        gun->spread = 0;
        if (setUp) setUp(*gun);
        s.root->setActive(true);
        return {s, aim, gun};
    }
    // A team-0 soldier `distance` ahead of the origin, facing it, hard to kill.
    Soldier enemy(float distance, float x = 0) {
        Soldier e = soldier({{x, 0, distance}, 180, 0}, "enemy");
        // Large enough to outlast the tests' fire, but floats of this size are 64 apart, so a loss
        // below 32 rounds away and leaves the health unchanged.
        e.health->health = 1e9f;
        e.health->staggerChance = 0;
        return e;
    }
    GameObject& wall(const Vector3& centre, const Vector3& size) {
        GameObject& w = world.createObject("Wall");
        w.transform().setPosition(centre);
        w.addComponent<BoxCollider>()->size = size;
        return w;
    }
    bool until(const std::function<bool()>& f, double seconds) { return driver.advanceUntil(f, seconds); }
};

SoldierSetup shooterSetup(float yaw = 0) { return {{0, 0, 0}, yaw, 1, {0}}; }

TEST_F(SquadGunScene, TheFiringCycleKeepsItsVolleysBurstsAndReloadsOnTheGameClock) {
    struct Case {
        const char* name;
        int shots, bursts, magazine;
        float betweenShots, betweenBursts, betweenVolleys, reload;
        // Seconds from each shot to the next.
        std::vector<double> gaps;
        // At the last expected shot, volleys include the one under way, while completedBursts
        // counts the finished ones.
        int volleys, completedBursts, reloads;
    };
    // In the first case 2 bursts of 3 make 6 shots a volley, so two volleys empty the magazine of
    // 12. The reload of 2 seconds then takes the place of the 1.5 second pause and is not added to
    // it. The fourteenth shot falls in the third volley, with 12 / 3 = 4 bursts finished. In the
    // second case a magazine of 4 ends a burst of 5 early; after the reload a new volley starts,
    // and the cut burst counts as finished.
    const std::vector<Case> cases = {
        {"two bursts of three, a magazine of twelve", 3, 2, 12, 0.1f, 0.4f, 1.5f, 2,
         {.1, .1, .4, .1, .1, 1.5, .1, .1, .4, .1, .1, 2.0, .1}, 3, 4, 1},
        {"the magazine runs dry inside a burst", 5, 1, 4, 0.1f, 0.4f, 1.5f, 2, {.1, .1, .1, 2.0, .1, .1, .1, 2.0}, 3, 2, 2},
        {"single shots, three to a volley", 1, 3, 100, 0.1f, 0.5f, 1.0f, 2, {.5, .5, 1.0, .5, .5, 1.0}, 3, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Soldier target = enemy(20);
        Armed a = armed(shooterSetup(), [&](LoggingGun& g) {
            g.shotsPerBurst = c.shots;
            g.burstsPerVolley = c.bursts;
            g.magazineSize = c.magazine;
            g.timeBetweenShots = c.betweenShots;
            g.timeBetweenBursts = c.betweenBursts;
            g.timeBetweenVolleys = c.betweenVolleys;
            g.reloadTime = c.reload;
            g.grenades = 0;
        });
        const size_t shots = c.gaps.size() + 1;
        ASSERT_TRUE(until([&] { return a.gun->shotTimes.size() >= shots; }, 20));
        // Each shot comes in the first frame at or after its time, and the
        // next is timed from when it was due, so no frame's lateness adds up.
        double due = a.gun->shotTimes[0];
        for (size_t i = 0; i < c.gaps.size(); ++i) {
            due += c.gaps[i];
            EXPECT_NEAR(a.gun->shotTimes[i + 1], due, driver.frameTime() + 1e-6) << "shot " << i + 2;
        }
        EXPECT_EQ(a.gun->ShotsFired(), int(shots));
        EXPECT_EQ(a.gun->VolleysFired(), c.volleys);
        EXPECT_EQ(a.gun->volleysStarted, c.volleys);
        EXPECT_EQ(a.gun->BurstsFired(), c.completedBursts);
        EXPECT_EQ(a.gun->Reloads(), c.reloads);

        // A paused game fires nothing, and the cycle goes on where it was.
        const int before = a.gun->ShotsFired();
        world.setTimeScale(0);
        driver.advanceSeconds(5);
        EXPECT_EQ(a.gun->ShotsFired(), before);
        world.setTimeScale(1);
        // Longer than the longest pause in the table, 2 seconds, so a shot has to fall due.
        driver.advanceSeconds(3);
        EXPECT_GT(a.gun->ShotsFired(), before);
        world.destroy(*target.root);
        world.destroy(*a.s.root);
        driver.advanceFrames(1);
    }
}

TEST_F(SquadGunScene, ItHoldsFireWithoutASightLine) {
    struct Case {
        const char* name;
        std::function<void(SquadGunScene&, Armed&)> setUp;
        bool fires;
    };
    // The parapet's top is at 0.75 + 0.75 = 1.5, between the muzzle at 1.4 and the eyes at 1.6.
    // The wall reaches 3 up and blocks both. A range of 15 falls short of the enemy 20 ahead.
    const std::vector<Case> cases = {
        {"in the open: fires", [](SquadGunScene&, Armed&) {}, true},
        {"behind a wall: its brain sees nothing",
         [](SquadGunScene& t, Armed&) { t.wall({0, 1.5f, 10}, {4, 3, 0.2f}); }, false},
        // The eyes clear the parapet, the muzzle does not.
        {"a parapet in front of the muzzle", [](SquadGunScene& t, Armed&) { t.wall({0, 0.75f, 1}, {4, 1.5f, 0.1f}); },
         false},
        {"out of its range", [](SquadGunScene&, Armed& a) { a.gun->range = 15; }, false},
        {"still turned away", [](SquadGunScene&, Armed& a) {
             a.s.root->transform().setRotation(math::euler(0, 180, 0));
             // Seeing all round keeps the target known to the brain while a turn speed of 0 keeps
             // the body facing away, so it is the aim that holds the fire.
             a.s.brain->fieldOfView = 360;
             a.aim->turnSpeed = 0;
         }, false},
        {"dead", [](SquadGunScene&, Armed& a) { a.s.health->Die(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Soldier target = enemy(20);
        Armed a = armed(shooterSetup(), [](LoggingGun& g) { g.grenades = 0; });
        a.s.health->destroyBodyOnDeath = false;
        c.setUp(*this, a);
        driver.advanceSeconds(3);
        EXPECT_EQ(a.gun->ShotsFired() > 0, c.fires) << a.gun->ShotsFired() << " shots";
        // The shields carry this check: they start at 25, and a small hit on a health of 1e9 is
        // lost to rounding.
        EXPECT_EQ(target.health->shields < 25 || target.health->health < 1e9f, c.fires);
        world.destroy(*target.root);
        world.destroy(*a.s.root);
        // The set-up functions do not hand their walls back, so they are found by name; one left
        // standing would block the next case.
        for (GameObject* w : world.findAllWithTag("Untagged"))
            if (w->name() == "Wall") world.destroy(*w);
        driver.advanceFrames(1);
    }
}

TEST_F(SquadGunScene, TheAimTurnsNoFasterThanItsSpeedAndTheGunWaitsForIt) {
    enemy(20);
    // Facing away, but aware all round: it knows, and has to come round.
    Armed a = armed(shooterSetup(180), [](LoggingGun& g) { g.grenades = 0; });
    a.s.brain->fieldOfView = 360;
    a.aim->turnSpeed = 90;
    float yaw = a.s.root->transform().eulerAngles().y;
    double firstShot = -1, turnedAt = -1;
    const float perFrame = 90 * float(driver.frameTime());
    for (int frame = 0; frame < 240; ++frame) {
        driver.advanceFrames(1);
        const float now = a.s.root->transform().eulerAngles().y;
        // deltaAngle gives the short way round, so a step from 359 degrees to 1 counts as 2 and
        // not as 358.
        EXPECT_LE(std::fabs(math::deltaAngle(yaw, now)), perFrame + 1e-3f) << "frame " << frame;
        yaw = now;
        if (turnedAt < 0 && a.aim->HasAim() && a.aim->aimError() < 1) turnedAt = world.time();
        if (firstShot < 0 && a.gun->ShotsFired() > 0) firstShot = world.time();
    }
    ASSERT_GT(turnedAt, 0) << "it came round";
    EXPECT_NEAR(math::deltaAngle(yaw, 0), 0, 1);
    // Half a turn at 90° a second takes two seconds after the first look.
    EXPECT_GT(turnedAt, 1.9);
    ASSERT_GT(firstShot, 0);
    // Within 10° of the target: the last ninth of the turn.
    EXPECT_GT(firstShot, turnedAt - 0.2);
}

TEST_F(SquadGunScene, TheDeathStopsTheAimAndTheGunItFoundOnTheBody) {
    enemy(20);
    Armed a = armed(shooterSetup());
    a.s.health->destroyBodyOnDeath = false;
    EXPECT_EQ(a.s.health->aim.get(), a.aim);
    EXPECT_EQ(a.s.health->gun.get(), a.gun);
    ASSERT_TRUE(until([&] { return a.gun->ShotsFired() > 0; }, 3));
    // 1000 exceeds health and shields together. No frame runs before the checks that follow, so
    // the gun and aim must be switched off within this call.
    a.s.health->Damage(1000, true, {}, false);
    EXPECT_FALSE(a.gun->enabled());
    EXPECT_FALSE(a.aim->enabled());
    // A volley cut short still ends, so a game's muzzle effect goes out.
    EXPECT_EQ(a.gun->volleysStarted, a.gun->volleysEnded);
    const int shots = a.gun->ShotsFired();
    driver.advanceSeconds(3);
    EXPECT_EQ(a.gun->ShotsFired(), shots);
    // As a respawn brings a soldier back.
    a.s.health->Revive(100);
    // The test switches neither gun nor aim back on, so new shots show that reviving and
    // reinitialising do it.
    a.s.brain->Reinitialise();
    EXPECT_TRUE(until([&] { return a.gun->ShotsFired() > shots; }, 3)) << "back from the dead, it fights again";
}

TEST_F(SquadGunScene, ItsBulletsHurtTheEnemyAndNeverItsOwnBody) {
    Soldier target = enemy(20);
    target.health->health = 100;
    target.health->maxShields = target.health->shields = 0;
    Armed a = armed(shooterSetup(), [](LoggingGun& g) {
        g.bulletDamage = 7;
        g.grenades = 0;
    });
    ASSERT_TRUE(until([&] { return a.gun->ShotsFired() >= 3; }, 3));
    // Those on their way still arrive.
    a.gun->setEnabled(false);
    driver.advanceSeconds(0.5);
    const int shots = a.gun->ShotsFired();
    // With 3 shots, 7 damage each leaves 100 - 21 = 79. The gun is off by now, so the count stays
    // fixed while the bullets land.
    EXPECT_FLOAT_EQ(target.health->health, std::max(0.f, 100 - 7.f * float(shots)));
    EXPECT_FLOAT_EQ(a.s.health->health, 100);
    EXPECT_FLOAT_EQ(a.s.health->shields, 25);
}

TEST_F(SquadGunScene, SteadyFiringAllocatesNothing) {
    enemy(20);
    Armed a = armed(shooterSetup(), [](LoggingGun& g) { g.grenades = 0; });
    // Without room set aside, the log's own push_back calls could allocate and spoil the count.
    a.gun->shotTimes.reserve(1000);
    a.gun->thrownAfterVolley.reserve(100);
    driver.advanceSeconds(3);  // a reload in it, every bullet of the pool used
    ASSERT_GT(a.gun->ShotsFired(), 0);
    const int shots = a.gun->ShotsFired();
    const size_t objects = world.objectCount();
    const long before = testsupport::allocationCount();
    driver.advanceSeconds(4);
    EXPECT_EQ(testsupport::allocationCount() - before, 0);
    EXPECT_EQ(world.objectCount(), objects) << "bullets come back to the pool";
    // Shows that firing went on, since an idle gun would pass the allocation check as well.
    EXPECT_GT(a.gun->ShotsFired(), shots + 5);
}

TEST_F(SquadGunScene, GrenadeOddsFollowTheSeedAndThePermissionComesFirst) {
    struct Case {
        const char* name;
        float chance;
        bool permitted;
        int atLeast, atMost;  // of 40 volleys
    };
    const std::vector<Case> cases = {
        {"even odds", 0.5f, true, 10, 30},
        {"never", 0, true, 0, 0},
        {"always", 1, true, 40, 40},
        {"not permitted", 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeds before building the scene, so both runs draw the same numbers. The 40 logged
        // counts were taken before their own volley's throw; the total appended last takes in the
        // fortieth, so a chance of 1 ends at 40.
        auto run = [&](bool& drewNothing) {
            Random::seed(11);
            Soldier target = enemy(15);
            Armed a = armed(shooterSetup(), [&](LoggingGun& g) {
                g.shotsPerBurst = g.burstsPerVolley = 1;
                g.timeBetweenVolleys = 0.2f;
                g.magazineSize = 1000;
                g.grenades = 1000;
                g.grenadeChance = c.chance;
                g.grenadeCooldown = 0;
                g.permission = c.permitted;
            });
            EXPECT_TRUE(until([&] { return a.gun->volleysEnded >= 40; }, 30));
            std::vector<int> thrown(a.gun->thrownAfterVolley.begin(), a.gun->thrownAfterVolley.begin() + 40);
            thrown.push_back(a.gun->GrenadesThrown());
            // Permission is asked once a volley in all four cases, even at a chance of 0, which
            // places the question ahead of the odds.
            EXPECT_EQ(a.gun->permissionAsked, 40);
            // Where the odds were no real choice the generator is untouched.
            const float next = Random::value();
            // If the run drew nothing, `next` was the seed's first value and matches the first
            // value after seeding again. The lambda seeds at its start, so this draw does not
            // disturb the second run.
            Random::seed(11);
            drewNothing = next == Random::value();
            world.destroy(*target.root);
            world.destroy(*a.s.root);
            for (GameObject* g : world.roots())
                if (g->name() == "SquadGrenade" || g->name() == "SquadBullet") world.destroy(*g);
            driver.advanceFrames(1);
            return thrown;
        };
        bool drewNothing = false;
        const std::vector<int> first = run(drewNothing);
        EXPECT_GE(first.back(), c.atLeast);
        EXPECT_LE(first.back(), c.atMost);
        EXPECT_EQ(drewNothing, c.chance <= 0 || c.chance >= 1 || !c.permitted);
        bool again = false;
        EXPECT_EQ(run(again), first) << "the same seed throws after the same volleys";
    }
}

TEST_F(SquadGunScene, ACopyOfAnUnstartedArmedSoldierKeepsItsSettingsAndAimsWithItsOwnParts) {
    enemy(20);
    // Kept inactive, as a template's tree is.
    Soldier original = soldier(shooterSetup(), "template", false);
    GameObject& muzzle = world.createObject("Muzzle", original.root);
    muzzle.transform().setLocalPosition({0, 1.4f, 0.4f});
    original.root->addComponent<SquadAimRotation>();
    auto* gun = original.root->addComponent<SquadGun>();
    gun->muzzle = &muzzle;
    // Settings as a designer or the driver writes them.
    ASSERT_TRUE(writeField(*gun, "shotsPerBurst", 4));
    ASSERT_TRUE(writeField(*gun, "bulletDamage", 9.f));

    // A reference still pointing at the template would tie the copy to parts that stay inactive,
    // so muzzle, brain and gun are each checked against the copy's own.
    GameObject& copy = world.instantiate(*original.root, {0, 0, 0}, math::identity());
    copy.setActive(true);
    auto* copiedGun = copy.getComponent<SquadGun>();
    ASSERT_NE(copiedGun, nullptr);
    EXPECT_EQ(readField<int>(*copiedGun, "shotsPerBurst"), 4);
    EXPECT_EQ(readField<float>(*copiedGun, "bulletDamage"), 9.f);
    EXPECT_EQ(copiedGun->muzzle.get(), copy.transform().find("Muzzle") ? &copy.transform().find("Muzzle")->gameObject()
                                                                        : nullptr);
    EXPECT_EQ(copiedGun->brain.get(), copy.getComponent<SquadBrain>());
    EXPECT_EQ(copy.getComponent<SquadHealth>()->gun.get(), copiedGun);
    ASSERT_TRUE(until([&] { return copiedGun->ShotsFired() > 0; }, 3));
    // Its first burst is the copied four shots long, in the burst pause.
    driver.advanceSeconds(0.45);
    std::string shots;
    // The method is called by name and its result comes back as text, hence the comparison with a
    // string.
    ASSERT_TRUE(copiedGun->call("ShotsFired", {}, &shots));
    EXPECT_EQ(shots, "4");
    EXPECT_EQ(gun->ShotsFired(), 0) << "the template itself never fires";
}

}  // namespace

TEST_F(SquadGunScene, TheFirstShotWaitsTheReactionTimeFromEachSighting) {
    enemy(20);
    Armed a = armed(shooterSetup(), [](LoggingGun& g) {
        g.grenades = 0;
        g.reactionTime = 0.8f;
    });
    ASSERT_TRUE(until([&] { return a.s.brain->targetInSight(); }, 2));
    const double seen = a.s.brain->targetSpottedAt();
    ASSERT_TRUE(until([&] { return !a.gun->shotTimes.empty(); }, 3));
    // The lower bound is exact but for rounding; the upper one allows a tenth of a second for
    // frames.
    EXPECT_GE(a.gun->shotTimes.front() - seen, 0.8 - 1e-9);
    EXPECT_LT(a.gun->shotTimes.front() - seen, 0.8 + 0.1);

    // Out of sight long enough to stop firing, then back: a new sighting,
    // a new wait.
    GameObject& w = wall({0, 1.5f, 10}, {4, 3, 0.2f});
    // Both conditions matter: a gun still firing could add a shot that belongs to the old sighting
    // and would be taken for the first of the new one.
    ASSERT_TRUE(until([&] { return !a.s.brain->targetInSight() && !a.gun->IsFiring(); }, 3));
    world.destroy(w);
    const size_t before = a.gun->shotTimes.size();
    ASSERT_TRUE(until([&] { return a.s.brain->targetInSight(); }, 2));
    const double again = a.s.brain->targetSpottedAt();
    EXPECT_GT(again, seen);
    ASSERT_TRUE(until([&] { return a.gun->shotTimes.size() > before; }, 3));
    EXPECT_GE(a.gun->shotTimes[before] - again, 0.8 - 1e-9);
}
