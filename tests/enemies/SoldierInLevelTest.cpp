// A scripted soldier in a real level scene: the theme's ground, the player's
// whole rig and the mission controller. One head-shot through the rifle's
// own resolver ends a one-soldier mission with the kill camera and the
// completed page.

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/SoldierKit.h"
#include "menus/LevelselectionPage.h"
#include "mission/UIcontrol.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "player/playercontroller.h"
#include "player/raycastfire.h"
#include "support/GameFixture.h"
#include "support/ScopedScene.h"

using engine::GameObject;
using engine::Vector3;

struct SoldierInLevel : testsupport::GameFixture {};

TEST_F(SoldierInLevel, AHeadShotWithTheRealRigEndsAOneSoldierMission) {
    content::registerAll();
    const engine::SceneBuilder theme = engine::SceneManager::findScene("Theme_1")->builder;
    AIplayercontrol* soldier = nullptr;
    testsupport::ScopedScene withSoldier("Theme_1", [&](engine::World& w) {
        theme(w);
        // Nothing is active while the scene is being built: reach the mission by its parent.
        GameObject* missions = nullptr;
        UIcontrol* controller = nullptr;
        for (GameObject* r : w.roots()) {
            if (r->name() == "Missions") missions = r;
            if (!controller) controller = r->getComponent<UIcontrol>();
        }
        engine::Transform* found = missions ? missions->transform().find("Level4") : nullptr;
        if (!found) return;  // the test fails below: no soldier
        GameObject& level = found->gameObject();
        content::SoldierSpec spec;
        // Down range, and ahead of where the kill camera's bullet sets off
        // (the scene's origin, flying +Z), so its flight ends on this body.
        spec.position = {0, 0, 20};
        spec.hidePoints = {{6, 0, 24}};
        soldier = &content::buildScriptedSoldier(level, "Soldier", spec, controller);
        content::setMissionTarget(level, 1);
    });

    UIcontrol::isCareerMode = true;
    LevelselectionPage::CurrentLevel = 4;
    ASSERT_TRUE(world.scenes().load("Theme_1"));
    driver.advanceSeconds(1);
    ASSERT_NE(soldier, nullptr);
    ASSERT_TRUE(UIcontrol::Obj);
    UIcontrol::Obj->CloseTargetPage();
    driver.advanceSeconds(0.5);

    EXPECT_EQ(UIcontrol::Leveltarget, 1);
    ASSERT_EQ(UIcontrol::Obj->AllAiplayers.size(), 1u);
    EXPECT_TRUE(soldier->Currentagent->isOnNavMesh()) << "on the level's 400 x 400 ground";
    EXPECT_FALSE(soldier->IsDead);

    // The rifle's ray origin turned onto the soldier's head, then the resolver's own shot.
    GameObject& rayOrigin = raycastfire::_instance->gameObject();
    rayOrigin.transform().lookAt(soldier->transform().find("Head")->position());
    engine::Physics::syncTransforms();
    rayOrigin.sendMessage("fire");

    EXPECT_TRUE(soldier->IsDead);
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
    ASSERT_TRUE(playercontroller::Obj);
    EXPECT_TRUE(playercontroller::Obj->Finalbulletnow);
    EXPECT_TRUE(playercontroller::Obj->Finalset->activeSelf());
    EXPECT_TRUE(driver.advanceUntil([] { return UIcontrol::Obj && UIcontrol::Obj->Levelcompleteset->activeSelf(); }, 15))
        << "the kill camera reaches the soldier and the mission completes";
}
