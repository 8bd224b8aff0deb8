// The enemy gunship: its patrol while nobody has hit it, the attack a hit
// starts (bursts of shot rays that hurt the player, tracers from the pool),
// smoke, fire and the crash, the kill it counts once, the level-complete page
// it brings when it was the last target, the wreck that still answers hits,
// and the patrol it goes back to when the player dies. A small gunship built
// here: one hull box, an aiming node under it, two gun pivots with a muzzle
// each, the damage effects, three patrol points and both clips.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "enemies/Choppergun.h"
#include "enemies/SetChoppersetup.h"
#include "menus/LevelselectionPage.h"
#include "menus/Menupage.h"
#include "mission/UIcontrol.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Templates.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "player/Poolmanager.h"
#include "player/playercontroller.h"
#include "player/raycastfire.h"
#include "state/LayersAndTags.h"
#include "support/GameFixture.h"
#include "SquadSoldierFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The player stands 40 behind the origin and the gunship arrives 40 ahead of it and 30 up, about
// 85 units from him. Several distance checks below are worked out from these two places.
const Vector3 kPlayerAt{0, 1, -40};
const Vector3 kArrival{0, 30, 40};
// Relative to the gunship's root, not to the world: with the gunship made at kArrival and
// unrotated, they lie at (-30, 30, 40), (30, 30, 40) and (0, 25, 10).
const Vector3 kPoints[] = {{-30, 0, 0}, {30, 0, 0}, {0, -5, -30}};
constexpr const char* kTracer = "ChopperTest.Tracer";
constexpr const char* kSpark = "ChopperTest.Spark";
constexpr const char* kAnimator = "ChopperTest.Gunship";
// Burst and pause together make a cycle of 5 s. The waits in the attack tests are fitted to it, so
// a change here moves their checkpoints.
constexpr float kBurst = 2;
constexpr float kPause = 3;

// Makes a child whose position is given relative to its parent.
GameObject& node(GameObject& parent, const char* name, Vector3 at) {
    GameObject& o = parent.world().createObject(name, &parent);
    o.transform().setLocalPosition(at);
    return o;
}

// Template builder for the gunship, registered as "Chopper" by both fixtures below. It fills the
// component's references by hand and leaves the detaching of the points and the hiding of the
// damage effects to the gunship's own code.
void buildGunship(GameObject& root) {
    // The builder can run more than once in a test program, so the controller is added under its
    // name only when it is not there yet.
    if (!engine::AnimatorControllers::find(kAnimator)) {
        engine::AnimatorController c(kAnimator);
        c.addTrigger("Fallnow");
        engine::AnimatorControllers::add(std::move(c));
    }
    root.setTag(tags::kHelicopter);
    // The root carries the same tag and layer as the hull, because after the crash it is the root
    // that a rifle shot reports as hit.
    root.setLayer(layers::kEnemyBody);
    auto* g = root.addComponent<Choppergun>();
    g->Shoottimer = kBurst;
    g->Reloadtime = kPause;
    GameObject& hull = node(root, "Hull", {0, 0, 0});
    hull.setTag(tags::kHelicopter);
    hull.setLayer(layers::kEnemyBody);
    hull.addComponent<engine::BoxCollider>()->size = {3, 2, 8};
    g->_Shootdirectonobj = &node(root, "Aim", {0, -2, 0});
    // Two pivots, each with its own muzzle and particles, pushed in the same order, so index 0 in
    // both lists belongs to _Lookset1 and index 1 to _Lookset2.
    GameObject* pivots[2] = {&node(root, "Pivot1", {-2, -1, 0}), &node(root, "Pivot2", {2, -1, 0})};
    for (GameObject* pivot : pivots) {
        GameObject& muzzle = node(*pivot, "Muzzle", {0, 0, 1});
        muzzle.setActive(false);
        g->_Guneffects.emplace_back(&muzzle);
        GameObject& particles = node(*pivot, "Particles", {0, 0, 1});
        g->_Shootparticles.emplace_back(&particles);
    }
    g->_Lookset1 = pivots[0];
    g->_Lookset2 = pivots[1];
    // Smoke and fire are left switched on here. The damage test expects them hidden until the
    // tenth and fifteenth hits, so it also checks that the gunship hides them itself.
    g->_smokeobj = &node(root, "Smoke", {0, 1, -2});
    g->_Fireobj = &node(root, "Fire", {0, 1, -1});
    g->_Explosionobj = &node(root, "Explosion", {0, 0, 0});
    auto* gunSound = node(root, "GunSound", {0, -1, 0}).addComponent<engine::AudioSource>();
    // The patrol test expects silence from the guns, so the source must not start by itself.
    gunSound->playOnAwake = false;
    gunSound->setClip(engine::AudioClips::add("ChopperTest.Gun", 0.5));
    g->Gunfiresource = gunSound;
    g->_Thisaudio = root.addComponent<engine::AudioSource>();
    // The order matters: the first clip is the rotor heard on patrol, the second the crash.
    g->_clips = {engine::AudioClips::add("ChopperTest.Rotor", 2), engine::AudioClips::add("ChopperTest.Crash", 3)};
    auto* anim = root.addComponent<engine::Animator>();
    anim->controller = kAnimator;
    g->_Thisanimator = anim;
    GameObject& points = node(root, "Points", {0, 0, 0});
    // Raised before use, so the names run from Point1 to Point3.
    int n = 0;
    for (const Vector3& at : kPoints)
        node(points, ("Point" + std::to_string(++n)).c_str(), at).addComponent<engine::MeshRenderer>()->mesh = "Box";
    g->Movepointscontainer = &points;
}

// A mission with a gunship setup over the yard, the player's body at the
// start point as the rig has it (tagged, on his own layer, a kinematic body
// whose hit area takes the rays), an effect pool with tracers and the
// mission controller's counter and level-complete set.
struct GunshipMission : testsupport::GameFixture {
    UIcontrol* ui = nullptr;
    engine::Text* targetText = nullptr;
    GameObject* completeSet = nullptr;
    playercontroller* player = nullptr;
    Poolmanager* pool = nullptr;
    SetChoppersetup* setup = nullptr;

    GunshipMission() {
        // A fixed seed makes the draws of patrol points the same on each run.
        engine::Random::seed(11);
        UIcontrol::isCareerMode = true;
        Menupage::IsSolomode = true;
        LevelselectionPage::CurrentLevel = 8;
        // The templates must be registered before a gunship is made or the pool is used. The
        // tracer and the spark are empty objects, since the tests only count them.
        engine::Templates::registerTemplate("Chopper", buildGunship);
        engine::Templates::registerTemplate(kTracer, [](GameObject&) {});
        engine::Templates::registerTemplate(kSpark, [](GameObject&) {});

        GameObject& hud = world.createObject("Mission");
        // Built switched off, so that the mission controller wakes with its counter text and
        // level-complete set already in place.
        hud.setActive(false);
        ui = hud.addComponent<UIcontrol>();
        ui->LevelRewardvalues.assign(20, 100);
        targetText = node(hud, "Targettext", {}).addComponent<engine::Text>();
        ui->Targettext = targetText;
        completeSet = &node(hud, "Levelcompleteset", {});
        completeSet->setActive(false);
        ui->Levelcompleteset = completeSet;
        hud.setActive(true);

        pool = world.createObject("Pool").addComponent<Poolmanager>();
        // The entries are indexed by effect type below, so the list must have its full size first.
        pool->Allbulletobjects.resize(kEffectTypeCount);
        pool->Allbulletobjects[size_t(EffectType::Riflebullets)].Objecttoinstantiate = kTracer;
        pool->Allbulletobjects[size_t(EffectType::Machinebullet)].Objecttoinstantiate = kSpark;
        // Room for the 21 sparks the rifle test counts one by one; a smaller limit would stop the
        // pool's size from following the shots.
        pool->Allbulletobjects[size_t(EffectType::Machinebullet)].Maximumvalue = 30;

        GameObject& body = world.createObject("Player");
        body.setActive(false);
        body.setTag(tags::kPlayer);
        body.setLayer(layers::kUnhittable);
        body.transform().setPosition(kPlayerAt);
        body.addComponent<engine::CharacterController>();
        // A kinematic body is not pulled down by gravity, so he stays at kPlayerAt although most
        // tests have no ground.
        body.addComponent<engine::Rigidbody>()->isKinematic = true;
        GameObject& area = node(body, "HitArea", {});
        area.setLayer(layers::kUnhittable);
        area.addComponent<engine::CapsuleCollider>()->height = 1.8f;
        player = body.addComponent<playercontroller>();
        player->isenabled = false;
        body.setActive(true);
        playercontroller::Obj = player;

        GameObject& s = world.createObject("SetChoppersetup");
        // The setup sleeps until a test wakes it, which leaves time to set the kill target and the
        // number of helicopters first.
        s.setActive(false);
        s.transform().setPosition(kArrival);
        setup = s.addComponent<SetChoppersetup>();
        // The briefing holds the clock until the player closes it.
        driver.advanceSeconds(0.6);
        ui->CloseTargetPage();
    }

    // The number is set before the switch, because a setup asked for two or more makes its gunship
    // as soon as it starts.
    void wakeSetup(int helicopters = 0) {
        setup->NumberOfCHappers = helicopters;
        setup->gameObject().setActive(true);
    }

    // The gunship the soldiers' last death brings, after its first frame.
    Choppergun& arrive() {
        // Woken with 0 helicopters, the setup makes no gunship by itself. The 0.4 s let it add its
        // delayed kill to the target, and the frame after the call gives the gunship its first
        // update.
        wakeSetup();
        driver.advanceSeconds(0.4);
        setup->CreateChopperNow();
        driver.advanceFrames(1);
        EXPECT_TRUE(setup->Chopperobj);
        return *setup->Chopperobj->getComponent<Choppergun>();
    }

    // A reference that is empty or whose object is gone counts as hidden, so a false result alone
    // does not prove that the object exists.
    static bool shown(const engine::Ref<GameObject>& o) { return o && o->activeSelf(); }
    // Sends the message a rifle hit sends, starting at the root. It is handled within the call, so
    // tests can check health and state without running a frame.
    static void hit(Choppergun& g, int times = 1) {
        for (int i = 0; i < times; ++i) g.gameObject().sendMessageUpwards("CheckHealth");
    }
};

// ---- the setup ---------------------------------------------------------------------------------

TEST_F(GunshipMission, TheSetupAddsOneKillAndMakesASecondGunshipOnlyWhenAskedFor) {
    struct Case {
        int helicopters;
        bool madeAtOnce;
    };
    // Each pass wakes a setup of its own while the fixture's stays asleep, so exactly one kill is
    // added to the target of 4.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{5, true}}) {
        SCOPED_TRACE(c.helicopters);
        UIcontrol::Leveltarget = 4;
        GameObject& o = world.createObject("Setup");
        o.setActive(false);
        o.transform().setPosition(kArrival);
        auto* s = o.addComponent<SetChoppersetup>();
        s->NumberOfCHappers = c.helicopters;
        s->Chopperhealth = 60;
        o.setActive(true);
        driver.advanceFrames(1);
        EXPECT_EQ(bool(s->Chopperobj), c.madeAtOnce);
        EXPECT_EQ(UIcontrol::Leveltarget, 4) << "the kill is added a moment later";
        driver.advanceSeconds(0.3);
        EXPECT_EQ(UIcontrol::Leveltarget, 5) << "one kill, however many gunships";
        EXPECT_EQ(targetText->text, "0 / 5");
        if (c.madeAtOnce) {
            const Choppergun* g = s->Chopperobj->getComponent<Choppergun>();
            EXPECT_EQ(g->Health, 60);
            // The starting health is taken over as well, not just the current value.
            EXPECT_EQ(g->Initialhealth, 60);
            world.destroy(*s->Chopperobj);
        }
        world.destroy(o);
        driver.advanceFrames(1);
    }
}

TEST_F(GunshipMission, AGunshipIsMadeAtTheSetupLevelAndWithTheSetupsHealth) {
    wakeSetup();
    driver.advanceFrames(1);
    // Changed after the setup woke, so this also shows that the health is read when the gunship is
    // made.
    setup->Chopperhealth = 35;
    setup->CreateChopperNow();
    ASSERT_TRUE(setup->Chopperobj);
    const engine::Transform& t = setup->Chopperobj->transform();
    // An exact comparison works because no frame has run since the gunship was made; after one it
    // would have begun to move.
    EXPECT_EQ(t.position(), kArrival);
    EXPECT_EQ(t.rotation(), engine::math::identity());
    EXPECT_EQ(setup->Chopperobj->getComponent<Choppergun>()->Health, 35);
}

// ---- patrol ------------------------------------------------------------------------------------

TEST_F(GunshipMission, NeverHitItPatrolsForEverWithANewPointEveryTenSecondsAndNeverFires) {
    Choppergun& g = arrive();
    // Taken one frame after the gunship was made, so the times measured from it run slightly
    // short; the tolerance on the changes allows for that.
    const double madeAt = world.time();
    ASSERT_EQ(g._Allpoints.size(), 3u);
    GameObject* container = g.Movepointscontainer.get();
    // Were the container still a child, the points would travel with the gunship and it could
    // never close in on one.
    EXPECT_EQ(container->transform().parent(), nullptr) << "the points stay where the gunship was made";
    for (const auto& p : g._Allpoints) EXPECT_FALSE(p->getComponent<engine::MeshRenderer>()->enabled());
    EXPECT_FALSE(shown(g._Lookset1));
    EXPECT_FALSE(shown(g._Lookset2));
    EXPECT_TRUE(g._Thisaudio->isPlaying());
    EXPECT_EQ(g._Thisaudio->clip().name, "ChopperTest.Rotor");
    EXPECT_TRUE(g._Thisaudio->loop);
    EXPECT_FLOAT_EQ(g._Thisaudio->spatialBlend, 1);
    EXPECT_FLOAT_EQ(g._Thisaudio->dopplerLevel, 0);
    EXPECT_FLOAT_EQ(g._Thisaudio->minDistance, 15);
    EXPECT_FLOAT_EQ(g._Thisaudio->maxDistance, 20);

    // A new draw may pick the same point again; a change is only ever made
    // at 1 s after it was made and then every 10 s.
    std::vector<double> changes;
    GameObject* heading = g.Movepos.get();
    ASSERT_NE(heading, nullptr);
    // Between two changes it closes on its point at 2 units a second.
    int straightFrames = 0, offPace = 0;
    float before = engine::math::distance(g.transform().position(), heading->transform().position());
    // 62 s take in the draws at 1, 11, 21, 31, 41, 51 and 61 s. Since a draw may repeat the
    // current point, the test asks for just two real changes.
    while (world.time() - madeAt < 62) {
        driver.advanceFrames(1);
        const float now = engine::math::distance(g.transform().position(), g.Movepos->transform().position());
        // In the frame of a change the old distance belongs to another point, so that frame is
        // left out of the pace check.
        if (g.Movepos.get() != heading) {
            heading = g.Movepos.get();
            changes.push_back(world.time() - madeAt);
        } else if (before > 1) {
            // Within the last unit the gunship may have too little way left for a full step, so
            // its pace is judged only farther out.
            ++straightFrames;
            if (std::abs((before - now) - 2 * float(world.deltaTime())) > 1e-3f) ++offPace;
        }
        before = now;
        EXPECT_EQ(g._state, Chopperstatus::Patrol);
    }
    // Keeps the pace check from passing because hardly any frames were measured.
    EXPECT_GT(straightFrames, 3000);
    EXPECT_EQ(offPace, 0);
    ASSERT_GE(changes.size(), 2u);
    for (double at : changes) {
        // Draws fall at 1 s plus whole tens: a change at 21.05 s gives 2.005, which is 0.005 from
        // a whole number. The limit of 0.01 on this scale means 0.1 s.
        const double sinceFirst = at - 1;
        EXPECT_NEAR(sinceFirst / 10, std::round(sinceFirst / 10), 0.01) << at;
    }
    EXPECT_FLOAT_EQ(player->hitpoints, 100);
    EXPECT_FALSE(g.Isshooting);
    EXPECT_EQ(g.Gunfiresource->oneShotCount(), 0);
    EXPECT_FALSE(g.Gunfiresource->isPlaying());
    // The pool fills on use, so an empty one shows that no tracer was ever asked for.
    EXPECT_TRUE(pool->Allbulletobjects[size_t(EffectType::Riflebullets)].Objectpool.empty());
}

// ---- attack ------------------------------------------------------------------------------------

TEST_F(GunshipMission, TheFirstHitAttacksAndEachHalfSecondOfABurstAClearRayHurtsThePlayerByFive) {
    struct Case {
        const char* what;
        bool roof;  // a slab over the player, between him and the gunship
        // Four rays of 5 each take 100 down to 80 in the open; under the roof none reaches him.
        float afterFirstBurst;
    };
    for (const Case c : {Case{"in the open", false, 80}, Case{"under a roof", true, 100}}) {
        SCOPED_TRACE(c.what);
        if (c.roof) {
            GameObject& roof = world.createObject("Roof");
            roof.transform().setPosition(kPlayerAt + Vector3{0, 4, 0});
            // The slab lies 4 above him and reaches 150 to each side, so it stays in the way while
            // the gunship comes closer from above.
            roof.addComponent<engine::BoxCollider>()->size = {300, 0.5f, 300};
        }
        Choppergun& g = arrive();
        driver.advanceSeconds(3);
        EXPECT_FLOAT_EQ(player->hitpoints, 100) << "nothing before the hit";
        hit(g);
        EXPECT_TRUE(g.Isshooting);
        EXPECT_EQ(g._state, Chopperstatus::Shoot);
        EXPECT_TRUE(shown(g._Lookset1));
        EXPECT_TRUE(shown(g._Lookset2));
        // Rays at 0, 0.5, 1 and 1.5 s; the burst ends at 2 s.
        driver.advanceFrames(1);
        EXPECT_FLOAT_EQ(player->hitpoints, c.roof ? 100 : 95) << "the first ray at once";
        EXPECT_TRUE(shown(g._Shootparticles[0]));
        // Just short of 0.5 s after the hit, so the second ray must not have come yet.
        driver.advanceSeconds(0.45);
        EXPECT_FLOAT_EQ(player->hitpoints, c.roof ? 100 : 95);
        driver.advanceSeconds(1.5);
        EXPECT_FLOAT_EQ(player->hitpoints, c.afterFirstBurst);
        // About 2.15 s after the hit: the burst of 2 s is over, and the pause has begun.
        driver.advanceSeconds(0.2);
        EXPECT_EQ(g._state, Chopperstatus::Refillmode);
        EXPECT_FALSE(shown(g._Shootparticles[0]));
        EXPECT_FALSE(g.Gunfiresource->isPlaying());
        // Waits 2.6 s, to about 4.75 s after the hit, still inside the pause that ends at 5 s. The
        // next wait goes to about 5.25 s, past the new burst's first ray but not its second: 80 -
        // 5 = 75.
        driver.advanceSeconds(kPause - 0.4f);
        EXPECT_FLOAT_EQ(player->hitpoints, c.afterFirstBurst) << "nothing in the pause";
        driver.advanceSeconds(0.5);
        EXPECT_EQ(g._state, Chopperstatus::Shoot) << "the next burst";
        EXPECT_FLOAT_EQ(player->hitpoints, c.roof ? 100 : c.afterFirstBurst - 5);
        // It closed in over the player and its guns turned to him.
        const Vector3 over = kPlayerAt + Vector3{50, 50, 50};
        // From kArrival to this spot, (50, 51, 10), is about 62 units, so the gunship must have
        // come within about 31.
        EXPECT_LT(engine::math::distance(g.transform().position(), over),
                  engine::math::distance(kArrival, over) * 0.5f);
        const Vector3 toPlayer = kPlayerAt - g._Lookset1->transform().position();
        EXPECT_LT(engine::math::angle(g._Lookset1->transform().forward(), toPlayer), 5.0f);

        // Ten tracers for each ray, from the pool, at the muzzles.
        const auto& tracers = pool->Allbulletobjects[size_t(EffectType::Riflebullets)].Objectpool;
        // The fixture leaves the tracer entry's limit at its default, so the expected size is read
        // from a default-built entry.
        EXPECT_EQ(tracers.size(), size_t(TypeofBullets{}.Maximumvalue));

        world.destroy(g.gameObject());
        // Needs its own destroy: the container was detached, so it does not go with the gunship.
        world.destroy(*g.Movepointscontainer);
        if (GameObject* roof = world.find("Roof")) world.destroy(*roof);
        for (const auto& t : tracers)
            if (t) world.destroy(*t);
        // Emptied after the loop, because tracers refers to this same list. Tracers left over
        // would meet the size check in the next case without a shot.
        pool->Allbulletobjects[size_t(EffectType::Riflebullets)].Objectpool.clear();
        player->hitpoints = 100;
        driver.advanceFrames(1);
    }
}

TEST_F(GunshipMission, TheSKeyOpensFireWithoutAHit) {
    Choppergun& g = arrive();
    // The key press stands in for a hit: the attack starts and the first ray lands, while the
    // gunship's health stays at 100.
    world.service<engine::InputSystem>().script().tap(engine::KeyCode::S);
    driver.advanceFrames(2);
    EXPECT_TRUE(g.Isshooting);
    EXPECT_EQ(g._state, Chopperstatus::Shoot);
    EXPECT_FLOAT_EQ(player->hitpoints, 95);
    EXPECT_EQ(g.Health, 100);
}

TEST_F(GunshipMission, ADeadPlayerSendsItBackToPatrolUntilTheNextHit) {
    Choppergun& g = arrive();
    hit(g);
    // Long enough for the first ray and too short for the second, so a ray is still waiting when
    // the player dies.
    driver.advanceSeconds(0.2);
    ASSERT_EQ(g._state, Chopperstatus::Shoot);
    player->IsDead = true;
    driver.advanceSeconds(0.5);
    EXPECT_FALSE(g.Isshooting);
    EXPECT_EQ(g._state, Chopperstatus::Patrol);
    EXPECT_FALSE(shown(g._Lookset1));
    EXPECT_FALSE(shown(g._Lookset2));
    EXPECT_FALSE(g.Gunfiresource->isPlaying());
    EXPECT_FALSE(g.isInvoking("Shootraycastnow")) << "no ray waits for the next";

    // Revived, he is left alone until he hits it again.
    player->IsDead = false;
    // Read from the player instead of assumed, since the first ray has already hurt him.
    const float health = player->hitpoints;
    // Three full cycles of burst and pause, so an attack still running would certainly have fired
    // again.
    driver.advanceSeconds(15);
    EXPECT_FLOAT_EQ(player->hitpoints, health);
    EXPECT_EQ(g._state, Chopperstatus::Patrol);
    hit(g);
    EXPECT_TRUE(g.Isshooting);
    EXPECT_TRUE(shown(g._Lookset1));
    // One whole cycle and a little more, so the renewed attack has time to land its rays.
    driver.advanceSeconds(kBurst + kPause + 0.5);
    EXPECT_LT(player->hitpoints, health);
}

// ---- damage and the crash -------------------------------------------------------------------------

TEST_F(GunshipMission, TwentyHitsBringItDownWithSmokeFromTheTenthAndFireFromTheFifteenth) {
    struct Case {
        const char* what;
        int kills;   // before the gunship
        bool completes;
    };
    // The page that completes stays: the case that completes goes last.
    for (const Case c : {Case{"one kill of several left", 0, false}, Case{"the last target", 2, true}}) {
        SCOPED_TRACE(c.what);
        // Set before arrive(), which wakes the setup and so raises the target to 3. With 2 kills
        // beforehand the gunship is the third and last; with none it is the first of three.
        UIcontrol::Leveltarget = 2;
        UIcontrol::Noofenemieskilled = c.kills;
        Choppergun& g = arrive();
        ASSERT_EQ(UIcontrol::Leveltarget, 3);
        engine::LogCapture log;
        for (int n = 1; n <= 20; ++n) {
            SCOPED_TRACE(n);
            hit(g);
            // Each hit takes 5: the tenth leaves 50 and brings smoke, the fifteenth leaves 25 and
            // brings fire, the twentieth leaves 0 and kills.
            EXPECT_EQ(g.Health, 100 - 5 * n);
            EXPECT_EQ(shown(g._smokeobj), n >= 10);
            EXPECT_EQ(shown(g._Fireobj), n >= 15);
            EXPECT_EQ(g.Isdead, n == 20);
            EXPECT_EQ(UIcontrol::Noofenemieskilled, c.kills + (n == 20 ? 1 : 0));
        }
        EXPECT_EQ(g._state, Chopperstatus::Dead);
        EXPECT_EQ(targetText->text, std::to_string(c.kills + 1) + " / 3");
        EXPECT_TRUE(log.contains("Showlevelcomplete..."));
        EXPECT_TRUE(shown(g._Explosionobj));
        EXPECT_FALSE(shown(g._Shootdirectonobj));
        EXPECT_FALSE(shown(g._Lookset1));
        EXPECT_EQ(g._Thisaudio->clip().name, "ChopperTest.Crash");
        EXPECT_FALSE(g._Thisaudio->loop);
        std::vector<std::string> triggers = g._Thisanimator->takeTriggersSet();
        // Counted, not just looked for: the fall must be triggered once, although twenty hits came
        // in a row.
        EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "Fallnow"), 1);

        // It falls on a body of its own and lands.
        ASSERT_TRUE(g._Thisrigidbody);
        const float height = g.transform().position().y;
        driver.advanceSeconds(1);
        EXPECT_LT(g.transform().position().y, height - 2);
        EXPECT_FALSE(completeSet->activeSelf());
        // Brings the time since the crash to 4.8 s, just before the effects end and the page may
        // come; the 0.3 s below pass the 5 s mark.
        driver.advanceSeconds(3.8);
        EXPECT_FALSE(completeSet->activeSelf()) << "not before 5 s";
        EXPECT_TRUE(shown(g._smokeobj));
        driver.advanceSeconds(0.3);
        EXPECT_EQ(completeSet->activeSelf(), c.completes);
        EXPECT_FALSE(shown(g._smokeobj));
        EXPECT_FALSE(shown(g._Fireobj));
        EXPECT_FALSE(shown(g._Explosionobj));
        // Waits as long again, to show that neither the page nor the kill count changes later.
        driver.advanceSeconds(5);
        EXPECT_EQ(completeSet->activeSelf(), c.completes);
        EXPECT_EQ(UIcontrol::Noofenemieskilled, c.kills + 1);

        world.destroy(g.gameObject());
        world.destroy(*g.Movepointscontainer);
        // The old setup has already added its kill and would not add another, so the next case
        // gets a fresh one, asleep as the constructor left the first.
        world.destroy(setup->gameObject());
        driver.advanceFrames(1);
        GameObject& s = world.createObject("SetChoppersetup");
        s.setActive(false);
        s.transform().setPosition(kArrival);
        setup = s.addComponent<SetChoppersetup>();
    }
}

TEST_F(GunshipMission, AHitOnTheWreckCountsNoSecondKillButSetsOffTheCrashAgain) {
    // The setup makes this 5, so a single kill cannot complete the level.
    UIcontrol::Leveltarget = 4;
    Choppergun& g = arrive();
    hit(g, 20);
    ASSERT_TRUE(g.Isdead);
    driver.advanceSeconds(6);
    ASSERT_FALSE(shown(g._Explosionobj));
    // Drops the trigger of the first crash, so that the loop sees just the one set by each new
    // hit.
    g._Thisanimator->takeTriggersSet();
    ASSERT_FALSE(g._Thisaudio->clipPlaying());
    // Starts after the first crash, whose own message would otherwise be found here.
    engine::LogCapture log;

    for (int again = 1; again <= 3; ++again) {
        SCOPED_TRACE(again);
        hit(g);
        EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
        EXPECT_FALSE(log.contains("Showlevelcomplete...")) << "the kill is not told twice";
        EXPECT_TRUE(shown(g._Explosionobj));
        EXPECT_TRUE(g._Thisaudio->clipPlaying());
        EXPECT_EQ(g._Thisaudio->clip().name, "ChopperTest.Crash");
        EXPECT_EQ(g._Thisanimator->takeTriggersSet(), std::vector<std::string>{"Fallnow"});
        EXPECT_EQ(g._state, Chopperstatus::Dead);
        EXPECT_FALSE(shown(g._Lookset1)) << "a wreck does not take aim";
        // Just past the 5 s the explosion is shown, so the next round starts with it hidden again.
        driver.advanceSeconds(5.1);
        EXPECT_FALSE(shown(g._Explosionobj));
    }
    EXPECT_FALSE(completeSet->activeSelf());
}

// The rifle's own shots: the resolver tells the hull "CheckHealth" and
// shows a spark; once down, the wreck's own body is what the shot meets,
// and it still hears them.
TEST_F(GunshipMission, TheRiflesShotsReachItThroughTheHullAndOnTheWreck) {
    GameObject& ground = world.createObject("Ground");
    // The slab is 1 thick and centred at -0.5, so its top is at height 0. Without it the wreck
    // would go on falling.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<engine::BoxCollider>()->size = {400, 1, 400};
    Choppergun& g = arrive();
    GameObject& eye = world.createObject("rayfirer");
    eye.transform().setPosition(kPlayerAt + Vector3{0, 0.7f, 0});
    auto* resolver = eye.addComponent<raycastfire>();
    driver.advanceFrames(1);
    auto shoot = [&] {
        eye.transform().lookAt(g.transform().position());
        // No frame runs between the aiming and the shot, so the physics world must be told of the
        // new transforms before the ray is cast.
        engine::Physics::syncTransforms();
        resolver->fire();
    };
    // A reference to the pool's own list, so its size follows the shots below.
    const auto& sparks = pool->Allbulletobjects[size_t(EffectType::Machinebullet)].Objectpool;
    for (int n = 1; n <= 20; ++n) shoot();
    EXPECT_EQ(g.Health, 0);
    EXPECT_TRUE(g.Isdead);
    EXPECT_EQ(sparks.size(), 20u);
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);

    driver.advanceSeconds(6);
    // It arrived at height 30, so anything under 5 means that it fell.
    ASSERT_LT(g.transform().position().y, 5) << "it came down";
    ASSERT_FALSE(shown(g._Explosionobj));
    shoot();
    // The builder puts a collider on the hull alone, yet the hit now names the root.
    EXPECT_EQ(resolver->hit.gameObject.get(), &g.gameObject()) << "the wreck's own body takes the shot";
    EXPECT_TRUE(shown(g._Explosionobj));
    EXPECT_EQ(sparks.size(), 21u);
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
}

// ---- the squad death check brings it ------------------------------------------------------------

struct GunshipAfterSquad : squadsoldiertest::SquadMission {
    GunshipAfterSquad() {
        engine::Templates::registerTemplate("Chopper", buildGunship);
        alert = &world.createObject("Chopperalert");
        alert->setActive(false);
        ui->Chopperalertmessageobj = alert;
    }
    GameObject* alert = nullptr;
};

TEST_F(GunshipAfterSquad, TheSoldiersSecondToLastKillBringsTheGunshipAndItsAlert) {
    AIproperties& first = soldier({-5, 0, 10});
    AIproperties& second = soldier({5, 0, 10});
    // Set by hand to the two soldiers. The setup adds its own kill after waking, which makes 3.
    UIcontrol::Leveltarget = 2;
    GameObject& o = world.createObject("SetChoppersetup");
    o.setActive(false);
    o.transform().setPosition(kArrival);
    auto* setup = o.addComponent<SetChoppersetup>();
    o.setActive(true);
    driver.advanceSeconds(0.4);
    ASSERT_EQ(UIcontrol::Leveltarget, 3);

    // After this kill two targets are left, a soldier and the gunship, so nothing comes yet. The
    // second kill leaves the gunship alone, and that brings it.
    shoot(first);
    driver.advanceFrames(1);
    EXPECT_FALSE(setup->Chopperobj);
    EXPECT_FALSE(alert->activeSelf());
    shoot(second);
    driver.advanceFrames(1);
    ASSERT_TRUE(setup->Chopperobj);
    EXPECT_TRUE(alert->activeSelf());
    EXPECT_EQ(targetText->text, "2 / 3");
    EXPECT_FALSE(player->Finalbulletnow) << "the soldiers' last is not the mission's last kill";
    // A small distance, not equality: the gunship has already had one frame to move.
    EXPECT_LT(engine::math::distance(setup->Chopperobj->transform().position(), kArrival), 0.1f);
}

}  // namespace
