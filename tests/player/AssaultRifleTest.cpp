// The assault rifle: its pace held to the shot state, the reload that holds
// it for both reload states, the magazine a reload sets, the second fire
// path, and the holes its spread leaves beside the shot resolver's work.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/PlayerRig.h"
#include "enemies/HitBox.h"
#include "enemies/SoldierHealth.h"
#include "mission/UIcontrol.h"
#include "platform/anim/Animator.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Random.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/GenericShooter_Assault.h"
#include "player/RayCastFire_Assault.h"
#include "player/playercontroller.h"
#include "player/raycastfire.h"
#include "state/LayersAndTags.h"
#include "support/GameFixture.h"
#include "support/ProbeTable.h"

namespace assaulttest {

using engine::GameObject;
using engine::Vector3;

// The ray origin's resolver, as far as the rifle sees it: the shot times.
class ShotLog : public engine::Component {
    ENGINE_COMPONENT(ShotLog, engine::Component)
public:
    std::vector<double> shots;
    void fire() { shots.push_back(engine::Time::time()); }
};

// A scripted soldier's body: counts the resolver's messages.
class ScriptedSoldier : public engine::Component {
    ENGINE_COMPONENT(ScriptedSoldier, engine::Component)
public:
    int healthChecks = 0;
    void CheckHealth() { ++healthChecks; }
};

// A squad soldier's health that notes the damage and keeps its health.
class NotingHealth : public SoldierHealth {
    ENGINE_COMPONENT(NotingHealth, SoldierHealth)
public:
    std::vector<float> hits;
    // Records the damage and does not call the base, so one shot that hit twice would show as two
    // entries.
    void Damage(float damage, bool, engine::Ref<Component>, bool) override { hits.push_back(damage); }
};

PROBE_TABLE(ShotLog, "assaulttest::ShotLog", b.op("fire", &ShotLog::fire))
PROBE_TABLE(ScriptedSoldier, "assaulttest::ScriptedSoldier", b.op("CheckHealth", &ScriptedSoldier::CheckHealth))
PROBE_TABLE(NotingHealth, "assaulttest::NotingHealth", (void)b)

constexpr double kFrame = 1.0 / 60.0;

struct AssaultFixture : testsupport::GameFixture {
    // Owned by the world, not by the fixture. They point at the rifle built last and dangle once
    // its rig is destroyed, so a test that loops must build again before using them.
    GameObject* rig = nullptr;
    GameObject* rayOrigin = nullptr;
    GameObject* gunObj = nullptr;
    GameObject* clipShell = nullptr;
    GenericShooter_Assault* gun = nullptr;
    engine::Animator* anim = nullptr;
    ShotLog* log = nullptr;

    // The trigger flag is static and would outlive this test's world, leaving the next test's
    // rifle firing as soon as it is built.
    ~AssaultFixture() override { UIcontrol::Enableshoot = false; }

    // The rifle on a ray origin 1 unit up, firing along +z. `withLog` puts
    // the shot log on the ray origin; the decal tests put the real
    // resolvers there instead.
    GenericShooter_Assault& buildRifle(const std::function<void(GenericShooter_Assault&)>& tune = {}, bool withLog = true) {
        rig = &world.createObject("Rig");
        rayOrigin = &world.createObject("rayfirer", rig);
        rayOrigin->transform().setLocalPosition({0, 1, 0});
        if (withLog) log = rayOrigin->addComponent<ShotLog>();
        gunObj = &world.createObject("AssaultGun", rig);
        // The gun stays inactive while its references and counts are filled in, so it first
        // becomes active fully set up. tune runs last and can override the defaults: a 30-round
        // magazine, full, with 200 in reserve.
        gunObj->setActive(false);
        anim = gunObj->addComponent<engine::Animator>();
        clipShell = &world.createObject("Magazine", gunObj);
        gun = gunObj->addComponent<GenericShooter_Assault>();
        gun->rayfirer = rayOrigin;
        gun->clipShell = clipShell;
        gun->ammoToReload = 30;
        gun->currentammo = 30;
        gun->ammo = 200;
        if (tune) tune(*gun);
        gunObj->setActive(true);
        driver.advanceFrames(1);
        return *gun;
    }

    // Keeps shots at or after start, inclusive, because a shot can fall in the same frame in which
    // start was read.
    std::vector<double> shotsSince(double start) const {
        std::vector<double> out;
        for (double t : log->shots)
            if (t >= start) out.push_back(t);
        return out;
    }
};

// ---- pace and reload ------------------------------------------------------------------

TEST_F(AssaultFixture, RegistersItselfApartFromTheLongRangeRifle) {
    GenericShooter_Assault& g = buildRifle();
    EXPECT_EQ(GenericShooter_Assault::myScript.get(), &g);
    EXPECT_EQ(genericShooter::myScript.get(), nullptr) << "pick-ups must not take the assault rifle for the sniper";
    EXPECT_EQ(anim->getInteger("AnimCount"), 0);
}

TEST_F(AssaultFixture, HeldFireShootsEveryTenthOfASecondWhateverTheShootDelay) {
    // The same pace is expected for both delays: held fire follows the 0.1 s shot state, while
    // DelayForShoot governs the CheckFire path tested further down.
    for (float delay : {0.0f, 1.0f}) {
        SCOPED_TRACE(delay);
        GenericShooter_Assault& g = buildRifle([&](GenericShooter_Assault& s) { s.DelayForShoot = delay; });
        const double start = world.time();
        UIcontrol::Enableshoot = true;
        driver.advanceSeconds(1.0 + kFrame / 2);
        UIcontrol::Enableshoot = false;
        const std::vector<double> shots = shotsSince(start);
        ASSERT_GE(shots.size(), 2u);
        // 0.1 s of shot state plus at most the frame that notices its end.
        for (size_t i = 1; i < shots.size(); ++i) {
            EXPECT_GE(shots[i] - shots[i - 1], 0.1 - 1e-6) << "shot " << i;
            EXPECT_LE(shots[i] - shots[i - 1], 0.1 + kFrame + 1e-6) << "shot " << i;
        }
        // The slowest allowed gap is 0.1 + 1/60, about 0.117 s, and 1 / 0.117 is about 8.6, so
        // eight shots must fit. At the fastest pace about eleven are fired, well short of 30, so
        // no reload disturbs the count.
        EXPECT_GE(shots.size(), 8u);
        EXPECT_EQ(g.currentammo, 30 - int(shots.size()));
        world.destroy(*rig);
        driver.advanceFrames(1);
    }
}

TEST_F(AssaultFixture, ShotAndReloadStatesRunOnTheGameClock) {
    // Each row: seconds after the last cartridge, the state, reloading.
    struct Row {
        double at;
        int state;
        bool reloading;
    };
    // The times sit on either side of each change: state 2 gives way to 3 between 0.70 and 0.80,
    // reloading ends between 1.30 and 1.40 while state 3 goes on, and state 0 returns between 1.70
    // and 1.80. The margins absorb the frame by which advanceUntil can overshoot.
    const std::vector<Row> rows = {
        {0.05, 2, true}, {0.70, 2, true}, {0.80, 3, true}, {1.30, 3, true},
        {1.40, 3, false}, {1.70, 3, false}, {1.80, 0, false},
    };
    GenericShooter_Assault& g = buildRifle([](GenericShooter_Assault& s) { s.currentammo = 2; });
    g.fire();
    EXPECT_EQ(anim->getInteger("AnimCount"), 1);
    g.fire();  // refused: still in the shot state
    EXPECT_EQ(g.currentammo, 1);
    driver.advanceSeconds(0.1 + kFrame);
    EXPECT_EQ(anim->getInteger("AnimCount"), 0);

    g.fire();  // the last cartridge
    const double start = world.time();
    for (const Row& r : rows) {
        driver.advanceUntil([&] { return world.time() - start >= r.at; }, 5);
        SCOPED_TRACE(r.at);
        EXPECT_EQ(anim->getInteger("AnimCount"), r.state);
        EXPECT_EQ(g.isreloading, r.reloading);
        EXPECT_EQ(g.canaim, !r.reloading);
        // The 1.40 row shows the magazine still out although reloading is already false. The 1.70
        // row is left unchecked, and the check after the loop needs it back by 1.80.
        if (r.at < 1.5) {
            EXPECT_FALSE(clipShell->activeSelf()) << "the magazine is out while it is changed";
        }
    }
    EXPECT_TRUE(clipShell->activeSelf());
}

TEST_F(AssaultFixture, ThirtiethShotReloadsAndFiringGoesOnOneAndThreeQuarterSecondsLater) {
    buildRifle();
    const double start = world.time();
    UIcontrol::Enableshoot = true;
    // Thirty shots span 29 gaps of at most 0.117 s, about 3.4 s. With the 1.75 s reload that makes
    // about 5.1 s, so six seconds leave room for several shots from the second magazine.
    driver.advanceSeconds(6);
    const std::vector<double> shots = shotsSince(start);
    ASSERT_GT(shots.size(), 31u);
    // Index 29 is the thirtieth shot, which empties the magazine, and index 30 is the first after
    // the reload.
    const double gap = shots[30] - shots[29];
    EXPECT_GE(gap, 1.75 - 1e-6);
    EXPECT_LE(gap, 1.75 + kFrame + 1e-6);
}

TEST_F(AssaultFixture, ReloadSetsTheMagazineToWhatItLoads) {
    struct Case {
        const char* what;
        int magazine, reserve, left;  // before: magazine size, reserve, cartridges left in the magazine
        int loaded, reserveAfter, sizeAfter;
    };
    const std::vector<Case> cases = {
        {"full reserve", 30, 200, 0, 30, 170, 30},
        {"short reserve loads what is left and keeps that size", 30, 12, 0, 12, 0, 12},
        {"a part-full magazine is set, not topped up", 30, 50, 5, 30, 20, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GenericShooter_Assault& g = buildRifle([&](GenericShooter_Assault& s) {
            s.ammoToReload = c.magazine;
            s.ammo = c.reserve;
            s.currentammo = c.left > 0 ? c.left : 1;
        });
        // Firing the last cartridge starts the reload on its own; with cartridges left it must be
        // asked for. The counts are checked with no frame in between, so they change when the
        // reload starts, not when it ends.
        if (c.left == 0) g.fire();
        else g.reload();
        // With 5 left and 50 in reserve, 30 are loaded and 20 remain: the whole magazine is
        // charged to the reserve and the 5 are lost.
        EXPECT_EQ(g.currentammo, c.loaded);
        EXPECT_EQ(g.ammo, c.reserveAfter);
        EXPECT_EQ(g.ammoToReload, c.sizeAfter);
        world.destroy(*rig);
        driver.advanceFrames(1);
    }
    // Later reloads load at most the short reserve's amount.
    GenericShooter_Assault& g = buildRifle([](GenericShooter_Assault& s) {
        s.ammoToReload = 12;
        s.ammo = 40;
        s.currentammo = 1;
    });
    g.fire();
    EXPECT_EQ(g.currentammo, 12);
    EXPECT_EQ(g.ammo, 28);
}

TEST_F(AssaultFixture, LastCartridgeWithEmptyReserveWaitsForAPickUp) {
    GenericShooter_Assault& g = buildRifle([](GenericShooter_Assault& s) {
        s.currentammo = 1;
        s.ammo = 0;
    });
    UIcontrol::Enableshoot = true;
    driver.advanceSeconds(2);
    EXPECT_EQ(g.currentammo, 0);
    EXPECT_FALSE(g.isreloading);
    EXPECT_EQ(anim->getInteger("AnimCount"), 1) << "no reload started";
    EXPECT_EQ(log->shots.size(), 1u);

    // What a pick-up does: 20 more, then the count shown.
    GenericShooter_Assault::myScript->ammo += 20;
    GenericShooter_Assault::myScript->UpdateAmmoCount();
    // The trigger has been held all along. Within this frame the reload starts by itself and takes
    // all 20, fewer than the 30 a magazine holds, leaving the reserve empty.
    driver.advanceFrames(1);
    EXPECT_TRUE(g.isreloading);
    EXPECT_EQ(g.currentammo, 20);
    EXPECT_EQ(g.ammo, 0);
    // Long enough for the reload and its next shot, too short for a second one, which needs
    // another 0.1 s.
    driver.advanceSeconds(1.75 + 2 * kFrame);
    EXPECT_EQ(log->shots.size(), 2u) << "re-armed after the reload";
}

TEST_F(AssaultFixture, FireControlPathWaitsForOnShoot) {
    GenericShooter_Assault& g = buildRifle([](GenericShooter_Assault& s) { s.DelayForShoot = 1.0f; });
    const double start = world.time();
    g.CheckFire(true);
    // With DelayForShoot at 1 s the shots fall near 0, 1 and 2 s, so 2.5 s holds exactly three and
    // ends well away from a fourth.
    driver.advanceSeconds(2.5);
    g.CheckFire(false);
    const std::vector<double> shots = shotsSince(start);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_NEAR(shots[1] - shots[0], 1.0, kFrame + 1e-6);
    EXPECT_NEAR(shots[2] - shots[1], 1.0, kFrame + 1e-6);

    // Refused while reloading: the control cannot latch a trigger mid-reload.
    g.reload();
    g.CheckFire(true);
    EXPECT_FALSE(g.Is_Fire);
}

TEST_F(AssaultFixture, ReleasingTheFireControlLetsGoEvenWhileTheRifleIsNotReady) {
    GenericShooter_Assault& g = buildRifle();
    g.CheckFire(true);
    // Lowering the rifle makes canfire false within two frames. The release that follows must
    // still clear the trigger, or raising the rifle again would resume the fire.
    g.doRetract();
    driver.advanceFrames(2);
    ASSERT_FALSE(g.canfire) << "lowered";
    g.CheckFire(false);
    g.doNormal();
    const size_t before = log->shots.size();
    driver.advanceSeconds(0.5);
    EXPECT_EQ(log->shots.size(), before) << "the trigger was let go; the rifle must not fire on its own";
}

// ---- holes from the spread ----------------------------------------------------------------

struct SprayFixture : AssaultFixture {
    raycastfire* resolver = nullptr;
    RayCastFire_Assault* holes = nullptr;

    SprayFixture() { content::registerPlayerTemplates(); }

    void buildSpray() {
        // The player stays inactive, so its controller does no work of its own; it is there for
        // the static Obj, whose weapon damage and Finalbulletnow the tests set.
        GameObject& player = world.createObject("Player");
        player.setActive(false);
        playercontroller::Obj = player.addComponent<playercontroller>();
        playercontroller::Obj->Assignweapondamagevalue = 10;
        buildRifle({}, false);
        resolver = rayOrigin->addComponent<raycastfire>();
        resolver->impactnormal = "impactnormal";
        holes = rayOrigin->addComponent<RayCastFire_Assault>();
        holes->impactnormal = "BulletShot";
        driver.advanceFrames(1);
    }
    GameObject& target(const std::string& name, const std::string& tag, int layer = 0, GameObject* parent = nullptr) {
        GameObject& o = world.createObject(name, parent);
        o.setTag(tag);
        o.setLayer(layer);
        // Same height as the ray origin, straight ahead. The box is 1 deep, so its near face is at
        // 10 - 0.5 = 9.5, and its 6 by 6 front reaches 3 to each side, well beyond the spread.
        o.transform().setPosition({0, 1, 10});
        o.addComponent<engine::BoxCollider>()->size = {6, 6, 1};
        return o;
    }
    void shoot() {
        // Colliders created or moved since the last step must be in place before the ray is cast.
        engine::Physics::syncTransforms();
        // fire is refused during the shot state, so a shorter wait would lose shots. A test must
        // stay below 30 shots per rifle, or a reload would swallow some.
        driver.advanceSeconds(0.1 + kFrame);  // out of the last shot state
        gun->fire();
    }
    // Looks at direct children alone and leaves out holes already marked for destruction, which
    // can remain children until they are really removed.
    std::vector<GameObject*> holesOn(GameObject& o) const {
        std::vector<GameObject*> out;
        for (int i = 0; i < o.transform().childCount(); ++i) {
            GameObject& c = o.transform().child(i)->gameObject();
            if (c.name() == RayCastFire_Assault::kDecalName && !c.isDestroying()) out.push_back(&c);
        }
        return out;
    }
};

TEST_F(SprayFixture, SceneryTakesBothDecalsAndTheAssaultHoleRidesOnItThenGoes) {
    buildSpray();
    GameObject& wall = target("Wall", tags::kUntagged);
    // A fixed seed makes the spread, and so the width checks below, repeatable.
    engine::Random::seed(7);
    for (int i = 0; i < 20; ++i) shoot();

    const std::vector<GameObject*> made = holesOn(wall);
    ASSERT_EQ(made.size(), 20u) << "one hole per shot, each a child of the wall";
    int pooled = 0;
    for (const auto& d : resolver->Allbulletshots) pooled += d && d->activeSelf();
    EXPECT_GT(pooled, 0) << "the resolver's own decal still comes";

    // Spread up to 0.1 per axis: at 9.5 units that is a square of ±0.95.
    float widestAcross = 0, widestUp = 0;
    for (GameObject* d : made) {
        const Vector3 p = d->transform().position();
        EXPECT_NEAR(p.z, 9.5f, 0.02f);
        EXPECT_LE(std::abs(p.x), 0.95f + 1e-3f);
        EXPECT_LE(std::abs(p.y - 1), 0.95f + 1e-3f);
        widestAcross = std::max(widestAcross, std::abs(p.x));
        widestUp = std::max(widestUp, std::abs(p.y - 1));
    }
    EXPECT_GT(widestAcross, 0.2f) << "the holes spread sideways";
    EXPECT_GT(widestUp, 0.2f) << "and up and down";

    // The wall moves 3 to the side, so a hole at most 0.95 off centre must now be right of 2.05;
    // 0.96 leaves a little tolerance.
    wall.transform().setPosition({3, 1, 10});
    EXPECT_NEAR(made[0]->transform().position().z, 9.5f, 0.02f);
    EXPECT_GT(made[0]->transform().position().x, 3 - 0.96f) << "a hole moves with what it marks";

    driver.advanceSeconds(6);
    EXPECT_TRUE(holesOn(wall).empty()) << "each hole removes itself";
}

TEST_F(SprayFixture, CharactersAreLeftToTheResolverAndTakeNoHole) {
    buildSpray();
    // A scripted soldier's body on the body layer, and a squad soldier's part.
    GameObject& scripted = target("ScriptedBody", "Hitbox", layers::kEnemyBody);
    auto* soldier = scripted.addComponent<ScriptedSoldier>();
    shoot();
    EXPECT_EQ(soldier->healthChecks, 1) << "told once per shot, by the resolver";
    EXPECT_TRUE(holesOn(scripted).empty());
    // The next target stands in the same place, so this body must be gone first or it would take
    // the shot.
    world.destroy(scripted);
    driver.advanceFrames(1);

    GameObject& root = world.createObject("Squaddie");
    auto* health = root.addComponent<NotingHealth>();
    GameObject& part = target("Chest", tags::kSquadHitBox, layers::kSquadBody, &root);
    part.addComponent<engine::Rigidbody>()->isKinematic = true;
    part.addComponent<HitBox>()->IsAITeam = true;
    shoot();
    ASSERT_EQ(health->hits.size(), 1u) << "one shot, one hit on the squad soldier";
    // The expected hit is twice the weapon damage of 10 set in buildSpray, so 20.
    EXPECT_FLOAT_EQ(health->hits[0], 2.0f * 10);
    EXPECT_TRUE(holesOn(part).empty());
}

TEST_F(SprayFixture, NoHolesWhileSwitchedOffOrOnceTheKillCameraRuns) {
    struct Case {
        const char* what;
        bool enabled, killCamera;
        size_t holes;
    };
    const std::vector<Case> cases = {
        {"switched on", true, false, 3},
        {"switched off, as the sniper's missions carry it", false, false, 0},
        {"the kill camera has begun", true, true, 0},
    };
    buildSpray();
    GameObject& wall = target("Wall", tags::kUntagged);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Holes from the case before would be counted again; those marked here are skipped by
        // holesOn at once.
        for (GameObject* d : holesOn(wall)) world.destroy(*d);
        holes->setEnabled(c.enabled);
        playercontroller::Obj->Finalbulletnow = c.killCamera;
        for (int i = 0; i < 3; ++i) shoot();
        EXPECT_EQ(holesOn(wall).size(), c.holes);
    }
}

}  // namespace assaulttest
