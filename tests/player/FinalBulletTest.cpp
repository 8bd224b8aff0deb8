// The kill camera as the player sees it: the controls vanish, the bullet
// speeds up to half the distance to the victim while the camera widens, it
// steers toward the last body part hit, and its arrival drops the victim,
// shows the impact and leads to the level complete three seconds later.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/HitBox.h"
#include "enemies/SoldierHealth.h"
#include "mission/UIcontrol.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Templates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "player/CameraControllesAssaults.h"
#include "player/Finalbullet.h"
#include "player/Poolmanager.h"
#include "player/playercontroller.h"
#include "state/Upgradepage.h"
#include "support/GameFixture.h"

namespace finalbullettest {

// What the bullet looked like after each of its physics steps in flight.
class FlightLog : public engine::Component {
    ENGINE_COMPONENT(FlightLog, engine::Component)
public:
    engine::Ref<Finalbullet> bullet;
    std::vector<float> speeds, fieldsOfView;
    void onPhysicsStep() override {
        if (!bullet || !bullet->Movenow) return;
        speeds.push_back(bullet->speed);
        fieldsOfView.push_back(bullet->Followcamera->fieldOfView);
    }
};

}  // namespace finalbullettest

using finalbullettest::FlightLog;

ENGINE_CLASS_TABLE(finalbullettest::FlightLog, (void)b)

namespace {

using engine::Vector3;

const char* kImpactTemplate = "FinalBulletTest.Impact";

struct FinalBulletTest : testsupport::GameFixture {
    // The player body and the mission controller are left inactive: the
    // sequence only reads and writes their fields, and their own frame logic
    // is not what these tests are about.
    engine::GameObject* bodyObject = nullptr;
    playercontroller* body = nullptr;
    engine::GameObject* lookCamera = nullptr;
    UIcontrol* ui = nullptr;
    engine::GameObject* controls = nullptr;
    engine::GameObject* map = nullptr;

    engine::GameObject* rig = nullptr;  // Finalset
    engine::GameObject* bulletObject = nullptr;
    Finalbullet* bullet = nullptr;
    engine::Rigidbody* bulletBody = nullptr;
    engine::SphereCollider* bulletTrigger = nullptr;
    engine::GameObject* model = nullptr;
    engine::Camera* mainCam = nullptr;
    engine::Camera* weaponCam = nullptr;
    engine::Camera* followCam = nullptr;
    engine::AudioSource* source = nullptr;
    engine::GameObject* arms = nullptr;
    std::vector<engine::GameObject*> guns;
    engine::AudioClip flightClip = engine::AudioClips::add("FinalBulletTest.flight", 2);
    engine::AudioClip impactClip = engine::AudioClips::add("FinalBulletTest.impact", 1);

    FinalBulletTest() {
        engine::Templates::registerTemplate(kImpactTemplate, [](engine::GameObject&) {});

        bodyObject = &world.createObject("Player");
        bodyObject->setActive(false);
        body = bodyObject->addComponent<playercontroller>();
        playercontroller::Obj = body;
        lookCamera = &world.createObject("LookCamera", bodyObject);
        lookCamera->addComponent<CameraControllesAssaults>();
        body->mycamera = lookCamera;

        auto& uiObject = world.createObject("MissionController");
        uiObject.setActive(false);
        ui = uiObject.addComponent<UIcontrol>();
        UIcontrol::Obj = ui;
        controls = &world.createObject("Allcontrols");
        map = &world.createObject("Mapset");
        ui->Allcontrols = controls;
        ui->Mapset = map;

        mainCam = world.createObject("MainCamera").addComponent<engine::Camera>();
        weaponCam = world.createObject("WeaponCamera").addComponent<engine::Camera>();
        arms = &world.createObject("Arms");
        auto* armsAnimator = arms->addComponent<engine::Animator>();

        rig = &world.createObject("Finalset");
        rig->setActive(false);
        body->Finalset = rig;
        bulletObject = &world.createObject("Bullet", rig);
        bulletObject->transform().setPosition({0, 1, 0});
        bulletBody = bulletObject->addComponent<engine::Rigidbody>();
        bulletBody->useGravity = false;
        bulletBody->isKinematic = true;  // still until the sequence starts
        bulletTrigger = bulletObject->addComponent<engine::SphereCollider>();
        bulletTrigger->isTrigger = true;
        bulletTrigger->radius = 0.05f;
        model = &world.createObject("Model", bulletObject);
        followCam = world.createObject("FollowCamera", rig).addComponent<engine::Camera>();
        followCam->transform().setPosition({0, 2, -3});
        source = bulletObject->addComponent<engine::AudioSource>();
        source->playOnAwake = false;
        for (int i = 0; i < 3; ++i) {
            guns.push_back(&world.createObject("Gun" + std::to_string(i), rig));
            guns.back()->setActive(i == 0);
        }

        bullet = bulletObject->addComponent<Finalbullet>();
        bullet->Bulletobj = bulletBody;
        bullet->Maincamera = mainCam;
        bullet->Weaponcamera = weaponCam;
        bullet->Followcamera = followCam;
        bullet->Bullettransform = model;
        bullet->Allanimators = {armsAnimator};
        bullet->Clips = {flightClip, impactClip};
        bullet->Source = source;
        for (auto* g : guns) bullet->Allweapons.emplace_back(g);
    }

    // A soldier's body part on the bullet's path, `ahead` units in front of it.
    engine::GameObject& placeVictim(float ahead, engine::Rigidbody** part = nullptr) {
        auto& soldier = world.createObject("Soldier");
        soldier.transform().setPosition({0, 0, 1 + ahead});
        auto* health = soldier.addComponent<SoldierHealth>();
        auto& chest = world.createObject("Chest", &soldier);
        chest.setTag("HitBox");
        chest.transform().setPosition({0, 1, 1 + ahead + 0.5f});
        chest.addComponent<engine::BoxCollider>();
        chest.addComponent<HitBox>()->health = health;
        if (part) {
            // Held by the rag-doll until the death lets it go.
            *part = chest.addComponent<engine::Rigidbody>();
            (*part)->useGravity = false;
            (*part)->isKinematic = true;
            health->ragdollBodies = {*part};
        }
        Finalbullet::Finalcharacterpos = soldier.transform().position();
        return chest;
    }

    void addPool() {
        auto* pool = world.createObject("Pool").addComponent<Poolmanager>();
        pool->Allbulletobjects.resize(kEffectTypeCount);
        pool->Allbulletobjects[int(EffectType::hiteffect)].Objecttoinstantiate = kImpactTemplate;
    }

    void start() {
        body->Enablefinalbulletnow();
        driver.advanceFrames(1);
    }
};

TEST_F(FinalBulletTest, StartHidesThePlayersSideAndShowsOnlyTheKillCamera) {
    Upgradepage::Gunindexvalue = 2;
    Finalbullet::Finalcharacterpos = {0, 0, 40};
    start();

    EXPECT_TRUE(body->Finalbulletnow);
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_FALSE(lookCamera->getComponent<CameraControllesAssaults>()->enabled());
    EXPECT_TRUE(CameraControllesAssaults::Ignorenow);
    EXPECT_EQ(controls->transform().localScale(), Vector3(0));
    EXPECT_FALSE(map->activeSelf());

    EXPECT_TRUE(Finalbullet::IsFinalBullet);
    EXPECT_EQ(mainCam->cullingMask, 0);
    EXPECT_EQ(weaponCam->cullingMask, 0);
    EXPECT_FALSE(guns[0]->activeSelf());
    EXPECT_FALSE(guns[1]->activeSelf());
    EXPECT_TRUE(guns[2]->activeSelf());
    EXPECT_EQ(arms->transform().localScale(), Vector3(0));
    EXPECT_FLOAT_EQ(followCam->fieldOfView, 15);
    EXPECT_FALSE(bulletBody->isKinematic);
    EXPECT_FLOAT_EQ(bullet->distance, 40);
    ASSERT_EQ(source->oneShots().size(), 1u);
    EXPECT_EQ(source->oneShots()[0].clip, flightClip);

    // The bullet waits a moment before it flies.
    driver.advanceSeconds(0.1);
    EXPECT_FALSE(bullet->Movenow);
    EXPECT_FLOAT_EQ(bullet->speed, 0.5f);
    driver.advanceSeconds(0.1);
    EXPECT_TRUE(bullet->Movenow);
}

TEST_F(FinalBulletTest, ASecondStartChangesNothing) {
    start();
    rig->setActive(false);
    controls->transform().setLocalScale(Vector3(1));
    body->Enablefinalbulletnow();
    EXPECT_FALSE(rig->activeSelf());
    EXPECT_EQ(controls->transform().localScale(), Vector3(1));
}

TEST_F(FinalBulletTest, StartWithoutMissionControllerOrLookControllerStillRunsTheRig) {
    UIcontrol::Obj.reset();
    body->mycamera.reset();
    start();
    EXPECT_TRUE(body->Finalbulletnow);
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_TRUE(Finalbullet::IsFinalBullet);
}

// A victim 40 units away: the speed rises by 0.5 a step to 20, the view by
// 0.5 a step from 15 to 80, which it reaches after 130 steps.
TEST_F(FinalBulletTest, SpeedAndFieldOfViewRiseStepByStepToTheirCaps) {
    Finalbullet::Finalcharacterpos = {0, 0, 40};
    auto* log = world.createObject("FlightLog").addComponent<FlightLog>();
    log->bullet = bullet;
    start();
    while (log->speeds.size() < 140) driver.advanceFrames(1);

    for (size_t k = 0; k < 140; ++k) {
        float n = float(k + 1);
        SCOPED_TRACE("step " + std::to_string(k + 1));
        EXPECT_FLOAT_EQ(log->speeds[k], std::min(0.5f + 0.5f * n, 20.0f));
        EXPECT_FLOAT_EQ(log->fieldsOfView[k], std::min(15 + 0.5f * n, 80.0f));
    }
    EXPECT_FLOAT_EQ(log->fieldsOfView[128], 79.5f);
    EXPECT_FLOAT_EQ(log->fieldsOfView[129], 80);
    // Nothing ahead and nobody to steer to: it flies straight on at the cap.
    EXPECT_NEAR(bulletBody->velocity().z, 20, 1e-3);
    EXPECT_NEAR(bulletBody->velocity().x, 0, 1e-3);
    EXPECT_FALSE(bullet->Lookcharacternow);
}

TEST_F(FinalBulletTest, AVictimCloserThanAUnitKeepsTheStartingSpeed) {
    Finalbullet::Finalcharacterpos = bodyObject->transform().position() + Vector3(0, 0, 0.4f);
    auto* log = world.createObject("FlightLog").addComponent<FlightLog>();
    log->bullet = bullet;
    start();
    while (log->speeds.size() < 5) driver.advanceFrames(1);
    for (float s : log->speeds) EXPECT_FLOAT_EQ(s, 0.5f);
}

TEST_F(FinalBulletTest, SteersTowardTheLastHitAndFliesStraightWithoutOne) {
    struct Case {
        const char* name;
        bool withHit;
    };
    for (Case c : {Case{"head shot recorded", true}, Case{"body shot, nothing recorded", false}}) {
        SCOPED_TRACE(c.name);
        Finalbullet::Finalcharacterpos = {10, 0, 20};
        engine::GameObject* head = nullptr;
        if (c.withHit) {
            head = &world.createObject("Head");
            head->transform().setPosition({10, 1, 20});
            Finalbullet::Hitobj = head;
        }
        start();
        driver.advanceSeconds(1);

        Vector3 fwd = bulletObject->transform().forward();
        if (c.withHit) {
            Vector3 toHead = engine::math::normalized(head->transform().position() - bulletObject->transform().position());
            EXPECT_GT(glm::dot(fwd, toHead), glm::dot(Vector3(0, 0, 1), toHead) + 0.05f);
            EXPECT_GT(fwd.x, 0.1f);
        } else {
            EXPECT_NEAR(fwd.x, 0, 1e-4);
            EXPECT_NEAR(fwd.z, 1, 1e-4);
        }
        // Tear the sequence down for the next case: the target is forgotten.
        rig->setActive(false);
        EXPECT_FALSE(Finalbullet::Hitobj);
        body->Finalbulletnow = false;
        bullet->Movenow = false;
        bullet->speed = 0.5f;
        bulletObject->transform().setPositionAndRotation({0, 1, 0}, engine::math::identity());
    }
}

struct ArrivalCase {
    const char* name;
    float triggerRadius;
    bool byRay;
};

struct FinalBulletArrivalTest : FinalBulletTest, ::testing::WithParamInterface<ArrivalCase> {};

// The look-ahead ray sees the body part when the bullet's trigger is small; a
// large trigger touches it first. Either way the victim falls once, the
// impact shows and the level completes three seconds later.
TEST_P(FinalBulletArrivalTest, TheVictimFallsOnceAndTheLevelCompletesThreeSecondsLater) {
    const ArrivalCase& c = GetParam();
    addPool();
    engine::Rigidbody* part = nullptr;
    engine::GameObject& chest = placeVictim(6, &part);
    auto* victim = chest.transform().parent()->gameObject().getComponent<SoldierHealth>();
    bulletTrigger->radius = c.triggerRadius;
    Finalbullet::Hitobj = &chest;
    const float face = chest.transform().position().z - 0.5f;  // before the push moves it

    start();
    Vector3 bulletAt{0};
    for (int frame = 0; frame < 600 && !bullet->Lookcharacternow; ++frame) {
        bulletAt = bulletObject->transform().position();
        driver.advanceFrames(1);
    }
    ASSERT_TRUE(bullet->Lookcharacternow);
    Vector3 stoppedAt = bulletObject->transform().position();

    EXPECT_EQ(bullet->Characterobj.get(), &chest);
    EXPECT_TRUE(bulletBody->isKinematic);
    EXPECT_FALSE(model->activeSelf());
    EXPECT_TRUE(victim->Isdead) << "its death check ran";
    EXPECT_TRUE(victim->IsDead());
    EXPECT_GT(part->velocity().z, 1) << "released first, then pushed along the flight";

    auto& impacts = Poolmanager::Obj->Allbulletobjects[int(EffectType::hiteffect)].Objectpool;
    ASSERT_EQ(impacts.size(), 1u);
    EXPECT_TRUE(impacts[0]->activeSelf());
    Vector3 fx = impacts[0]->transform().position();
    if (c.byRay) {
        EXPECT_NEAR(fx.z, face, 1e-3);
    } else {
        EXPECT_LT(fx.z, face - 0.4f);  // where the bullet was when its trigger touched
        EXPECT_GE(fx.z, bulletAt.z - 1e-3);
    }
    bool impactSounded = false;
    for (const auto& shot : source->oneShots()) impactSounded |= shot.clip == impactClip;
    EXPECT_TRUE(impactSounded);
    EXPECT_TRUE(ui->isInvoking("ShowLevelComplete"));

    // The stopped bullet keeps seeing the body part: no second arrival.
    driver.advanceSeconds(2.8);
    EXPECT_EQ(impacts.size(), 1u);
    EXPECT_NEAR(engine::math::distance(bulletObject->transform().position(), stoppedAt), 0, 1e-3);
    EXPECT_TRUE(ui->isInvoking("ShowLevelComplete"));
    EXPECT_TRUE(controls->activeSelf());
    // The kill camera watches the falling soldier.
    Vector3 toChest = engine::math::normalized(chest.transform().position() - followCam->transform().position());
    EXPECT_GT(glm::dot(followCam->transform().forward(), toChest), 0.999f);

    driver.advanceSeconds(0.3);
    EXPECT_FALSE(ui->isInvoking("ShowLevelComplete"));
    EXPECT_FALSE(controls->activeSelf());  // the level-complete page took the controls away
}

INSTANTIATE_TEST_SUITE_P(Arrival, FinalBulletArrivalTest,
                         ::testing::Values(ArrivalCase{"ray", 0.05f, true}, ArrivalCase{"trigger", 1.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only a soldier's body part counts for the trigger; anything else in the
// way stops the bullet by its ray and drops nobody.
TEST_F(FinalBulletTest, SceneryStopsTheBulletOnlyByItsRay) {
    addPool();
    bulletTrigger->radius = 1.5f;
    auto& wall = world.createObject("Wall");
    wall.transform().setPosition({0, 1, 6});
    wall.addComponent<engine::BoxCollider>();
    auto* nobody = wall.addComponent<SoldierHealth>();
    Finalbullet::Finalcharacterpos = {0, 0, 30};
    start();
    for (int frame = 0; frame < 600 && !bullet->Lookcharacternow; ++frame) driver.advanceFrames(1);
    ASSERT_TRUE(bullet->Lookcharacternow);
    EXPECT_EQ(bullet->Characterobj.get(), &wall);
    EXPECT_FALSE(nobody->Isdead);
    auto& impacts = Poolmanager::Obj->Allbulletobjects[int(EffectType::hiteffect)].Objectpool;
    ASSERT_EQ(impacts.size(), 1u);
    EXPECT_NEAR(impacts[0]->transform().position().z, 5.5f, 1e-3);
    EXPECT_GT(bulletObject->transform().position().z, 5.5f - 0.5f - 0.5f);
}

// A victim 60 units off: at its top speed the bullet flies 0.6 a step,
// farther than its ray looks ahead. A small head must stop it wherever along
// a step it happens to stand, or the kill camera would circle it for ever.
TEST_F(FinalBulletTest, AtTopSpeedNoHeadSlipsBetweenTwoSteps) {
    bulletTrigger->radius = 0.01f;
    for (float offset : {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}) {
        SCOPED_TRACE("head " + std::to_string(offset) + " past z 40");
        Finalbullet::Finalcharacterpos = {0, 0, 60};
        auto& head = world.createObject("Head");
        head.transform().setPosition({0, 1, 40 + offset});
        head.addComponent<engine::SphereCollider>()->radius = 0.1f;
        start();
        for (int frame = 0; frame < 600 && !bullet->Lookcharacternow; ++frame) driver.advanceFrames(1);
        ASSERT_TRUE(bullet->Lookcharacternow);
        EXPECT_EQ(bullet->Characterobj.get(), &head);
        EXPECT_FLOAT_EQ(bullet->speed, 30);
        EXPECT_LT(bulletObject->transform().position().z, 40 + offset);

        // Down for the next case.
        rig->setActive(false);
        head.setActive(false);
        body->Finalbulletnow = false;
        bullet->Movenow = false;
        bullet->Lookcharacternow = false;
        bullet->speed = 0.5f;
        bulletBody->isKinematic = true;
        bulletBody->setVelocity(Vector3{0});
        bulletObject->transform().setPositionAndRotation({0, 1, 0}, engine::math::identity());
    }
}

// Fast, a bullet that grazes the head it homes in on cannot turn back through
// it: it would circle its victim for good and the level would never end. A
// near miss is an arrival.
TEST_F(FinalBulletTest, ABulletThatGrazesItsVictimArrivesInsteadOfCirclingIt) {
    Finalbullet::Finalcharacterpos = {0, 0, 100};
    auto& head = world.createObject("Head");
    head.transform().setPosition({0.7f, 1, 40});
    head.addComponent<engine::SphereCollider>()->radius = 0.1f;
    Finalbullet::Hitobj = &head;
    start();
    // At top speed, a moment before it goes by.
    bullet->Movenow = true;
    bullet->speed = 50;
    bulletObject->transform().setPosition({0, 1, 37});
    for (int frame = 0; frame < 600 && !bullet->Lookcharacternow; ++frame) driver.advanceFrames(1);
    ASSERT_TRUE(bullet->Lookcharacternow) << "still flying at " << bulletObject->transform().position().z;
    EXPECT_EQ(bullet->Characterobj.get(), &head);
    EXPECT_GT(bulletObject->transform().position().z, 40) << "it went by first";
    EXPECT_TRUE(ui->isInvoking("ShowLevelComplete"));
}

TEST_F(FinalBulletTest, ArrivalWithoutPoolSoundOrMissionControllerStillStopsTheBullet) {
    UIcontrol::Obj.reset();
    bullet->Source.reset();
    engine::GameObject& chest = placeVictim(3);
    start();
    for (int frame = 0; frame < 600 && !bullet->Lookcharacternow; ++frame) driver.advanceFrames(1);
    ASSERT_TRUE(bullet->Lookcharacternow);
    EXPECT_EQ(bullet->Characterobj.get(), &chest);
    EXPECT_TRUE(bulletBody->isKinematic);
    EXPECT_FALSE(ui->isInvoking("ShowLevelComplete"));
}

}  // namespace
