// The level designer's soldier as a mission uses it: what the kit builds,
// where its hiding points stay, the rifle's real shots on its head and body,
// and a mission whose kill target comes from its own content.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "enemies/SoldierFixture.h"
#include "mission/SetMissiontarget.h"
#include "mission/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/ui/Text.h"
#include "player/raycastfire.h"

using namespace soldiertest;
using engine::Vector3;

// Three frames run before anything is read, so the soldier has started up and its agent has had
// time to settle on the mesh. Moving the soldier near the end is what tells cover left in the
// world from cover parented to it.
TEST_F(SoldierFixture, TheKitBuildsASoldierOnTheMeshWithItsBonesOnTheEnemyLayerAndCoverThatStaysPut) {
    content::SoldierPlacement placement = at({4, 0, 10});
    placement.hidePoints = {{10, 0, 12}, {-8, 0, 14}};
    AIplayercontrol& s = soldier("Soldier", placement);
    driver.advanceFrames(3);

    ASSERT_EQ(s.Allragdollobjects.size(), 3u);
    for (const auto& b : s.Allragdollobjects) {
        SCOPED_TRACE(b->gameObject().name());
        EXPECT_TRUE(b->isKinematic);
        EXPECT_EQ(b->gameObject().layer(), 10);
        EXPECT_NE(b->gameObject().getComponent<engine::Collider>(), nullptr);
    }
    EXPECT_TRUE(part(s, "Head").compareTag("Head"));
    EXPECT_EQ(anim(s).boneTransform(engine::HumanBone::Head), &part(s, "Head").transform());
    // Built into a running scene, the animator still runs the soldier's own controller.
    ASSERT_NE(anim(s).controllerData(), nullptr);
    EXPECT_EQ(anim(s).boneTransform(engine::HumanBone::Chest), &part(s, "Spine").transform());
    // A cosine above 0.9 allows about 25 degrees of error. Yaw 180 looks down -Z, and the player
    // is 4 to the side over a run of 50, so an eye turned the soldier's way scores about 0.99.
    EXPECT_GT(facing(s.CheckAIplayerstatus->transform(), kPlayerAt), 0.9f) << "the eye looks the soldier's way";

    // Only the ground makes the mesh: the soldier's own bodies cut no hole where it stands.
    const engine::NavGeometry geometry = engine::NavMesh::collectScene(world);
    // Boxes and meshes are summed, so the ground's single box makes the 1. A soldier's collider
    // picked up as geometry would raise it.
    EXPECT_EQ(geometry.boxes.size() + geometry.meshes.size(), 1u);
    EXPECT_TRUE(agent(s).isOnNavMesh());
    EXPECT_LT(engine::math::distance(s.transform().position(), placement.position), 0.15f);

    // Two points were given but the list has three slots, so the last one stays an empty reference
    // and has to be tested before use.
    ASSERT_EQ(s.Hidepoints.size(), 3u);
    ASSERT_TRUE(s.Hidepoints[0] && s.Hidepoints[1]);
    EXPECT_FALSE(s.Hidepoints[2]);
    EXPECT_FALSE(s.Hidepoints[0]->transform().isChildOf(s.transform()));
    EXPECT_LT(engine::math::distance(s.Hidepoints[0]->transform().position(), placement.hidePoints[0]), 1e-4f);
    // A point parented to the soldier would be carried along by this move, roughly 10.8 units away
    // from where it was placed.
    s.transform().setPosition({0, 0, 20});
    EXPECT_LT(engine::math::distance(s.Hidepoints[1]->transform().position(), placement.hidePoints[1]), 1e-4f);
}

// One soldier gets no points and the other gets four. The first receives a point at its own
// position, the second keeps three and the surplus is reported as a warning.
TEST_F(SoldierFixture, WithoutCoverTheSoldierHidesWhereItStandsAndExtraPointsAreRefused) {
    // The capture has to be open before the soldiers are built, or a warning raised while building
    // would be missed.
    engine::LogCapture log;
    AIplayercontrol& bare = soldier("Bare", at({-10, 0, 10}));
    content::SoldierPlacement many = at({10, 0, 10});
    many.hidePoints = {{12, 0, 10}, {14, 0, 10}, {16, 0, 10}, {18, 0, 10}};
    AIplayercontrol& crowded = soldier("Crowded", many);
    driver.advanceFrames(2);

    ASSERT_TRUE(bare.Hidepoints[0]);
    EXPECT_LT(engine::math::distance(bare.Hidepoints[0]->transform().position(), Vector3{-10, 0, 10}), 1e-4f);
    EXPECT_EQ(crowded.Hidepointcontainer->transform().childCount(), 3);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "hiding points"));

    // Fire, then cover on the spot, then fire again.
    bare.Shoottime = 0.5f;
    // secondsUntil gives -1 on a timeout, so a result above 0 means the state came within the
    // limit and after some game time had passed.
    bare.Alertplayernow();
    EXPECT_GT(secondsUntil([&] { return bare.Currentstate == AIplayerstate::Hide; }, 1), 0);
    EXPECT_GT(secondsUntil([&] { return bare.Currentstate == AIplayerstate::Shoot; }, 3.5), 0);
    EXPECT_LT(engine::math::distance(bare.transform().position(), Vector3{-10, 0, 10}), 0.2f);
}

// ---- the rifle's real shots ------------------------------------------------------------------------------------

struct RealShot : SoldierFixture {
    GameObject* rayOrigin = nullptr;

    // The base fixture is constructed first, so the world and the player's body already exist when
    // the rifle is added.
    RealShot() {
        rayOrigin = &world.createObject("RayOrigin");
        rayOrigin->addComponent<raycastfire>();
    }
    // The origin stays on the player's spot and keeps its unturned +Z heading, so height alone
    // picks the part struck on a soldier at x = 0. The sync comes before the shot so that the ray
    // meets the colliders where their objects now stand.
    void fireAt(float height) {
        rayOrigin->transform().setPosition({0, height, -40});
        engine::Physics::syncTransforms();
        rayOrigin->getComponent<raycastfire>()->fire();
    }
};

TEST_F(RealShot, AShotThroughTheResolverReachesTheSoldierHeadKillsBodyHurts) {
    struct Case {
        const char* part;
        float height;
        bool kills;
    };
    const Case cases[] = {{"head", 1.66f, true}, {"chest", 1.25f, false}, {"legs", 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        // These counters are static and outlive a case: the head case leaves one kill, which the
        // chest case would otherwise read instead of 0. A target of 5 keeps that single kill from
        // ending the mission.
        UIcontrol::Noofenemieskilled = 0;
        UIcontrol::Leveltarget = 5;
        AIplayercontrol& s = soldier(c.part, at({0, 0, 10}));
        driver.advanceFrames(3);

        fireAt(c.height);
        EXPECT_EQ(s.IsDead, c.kills);
        EXPECT_EQ(UIcontrol::Noofenemieskilled, c.kills ? 1 : 0);
        EXPECT_TRUE(s.IsAttacked);
        if (!c.kills) {
            EXPECT_EQ(s.Healthvalue, 90);
            EXPECT_EQ(s.shootingtype, 2);
            EXPECT_EQ(s.Currentstate, AIplayerstate::Shoot);
        }
        // Out of the way of the next case's shot.
        s.gameObject().setActive(false);
        driver.advanceFrames(1);
    }
}

// ---- a mission's own target ---------------------------------------------------------------------------------------

TEST_F(SoldierFixture, AMissionAddsItsSoldiersToTheTargetAndItsLastKillStartsTheKillCamera) {
    GameObject& hud = world.createObject("HUD");
    auto* counter = world.createObject("Targettext", &hud).addComponent<engine::Text>();
    // The counter is assigned before the component is attached, so it is in place when the
    // controller starts. Ownership then moves to the HUD object and `ui` remains as a plain
    // pointer.
    auto owned = std::make_unique<UIcontrol>();
    UIcontrol* ui = owned.get();
    ui->Targettext = counter;
    hud.addComponent(std::move(owned));

    // The mission is off while it is filled, so target and soldiers must wait for the switch to be
    // counted.
    mission->setActive(false);
    std::vector<AIplayercontrol*> soldiers;
    for (int i = 0; i < 4; ++i)
        soldiers.push_back(&content::buildScriptedSoldier(*mission, "Soldier" + std::to_string(i),
                                                          at({-10.0f + 10.0f * float(i), 0, 10})));
    EXPECT_EQ(mission->getComponents<SetMissiontarget>().size(), 1u) << "one target for the mission";
    EXPECT_EQ(mission->getComponent<SetMissiontarget>()->Noofenemies, 4) << "each soldier counts by default";
    content::setMissionTarget(*mission, 3);  // three of the four must die

    driver.advanceFrames(2);
    EXPECT_EQ(UIcontrol::Leveltarget, 0) << "a mission that is off counts nothing";
    EXPECT_TRUE(ui->AllAiplayers.empty()) << "nor lists its soldiers";
    mission->setActive(true);
    driver.advanceFrames(2);
    EXPECT_EQ(UIcontrol::Leveltarget, 3);
    EXPECT_EQ(counter->text, "0 / 3");
    ASSERT_EQ(ui->AllAiplayers.size(), 4u);
    // The list keeps build order, so index 1 is the second soldier made.
    EXPECT_EQ(ui->AllAiplayers[1].get(), &soldiers[1]->gameObject());

    headHit(*soldiers[0]);
    EXPECT_EQ(counter->text, "1 / 3") << "the HUD counts each kill";
    headHit(*soldiers[1]);
    EXPECT_FALSE(body->Finalbulletnow);
    // With two kills of three the mission goes on, so this body is released to the physics at
    // once.
    EXPECT_FALSE(soldiers[1]->Allragdollobjects[0]->isKinematic);
    headHit(*soldiers[2]);
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 3);
    EXPECT_TRUE(body->Finalbulletnow);
    // The third kill meets the target. The kill camera starts and this last body is still held
    // kinematic at that moment.
    EXPECT_TRUE(soldiers[2]->Allragdollobjects[0]->isKinematic);
}
