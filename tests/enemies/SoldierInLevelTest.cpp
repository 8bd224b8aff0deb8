// The scripted soldiers of a real career mission: the theme's ground, the
// player's whole rig and the mission controller. Head-shots through the
// rifle's own resolver end the mission with the kill camera and the
// completed page.

#include <gtest/gtest.h>

#include "content/Content.h"
#include "menus/LevelselectionPage.h"
#include "mission/UIcontrol.h"
#include "platform/core/World.h"
#include "enemies/AIplayercontrol.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Text.h"
#include "player/playercontroller.h"
#include "player/raycastfire.h"
#include "support/GameFixture.h"

using engine::GameObject;
using engine::Vector3;

struct SoldierInLevel : testsupport::GameFixture {};

TEST_F(SoldierInLevel, HeadShotsWithTheRealRigEndTheFirstMission) {
    content::registerAll();
    UIcontrol::isCareerMode = true;
    LevelselectionPage::CurrentLevel = 1;
    ASSERT_TRUE(world.scenes().load("Theme_1"));
    driver.advanceSeconds(1.5);
    ASSERT_TRUE(UIcontrol::Obj);

    std::vector<AIplayercontrol*> soldiers;
    for (const auto& enemy : UIcontrol::Obj->AllAiplayers)
        if (AIplayercontrol* ai = enemy ? enemy->getComponent<AIplayercontrol>() : nullptr) soldiers.push_back(ai);
    ASSERT_GE(soldiers.size(), 2u) << "only the chosen mission's soldiers are listed";
    EXPECT_EQ(UIcontrol::Leveltarget, int(soldiers.size()));
    EXPECT_EQ(UIcontrol::Obj->Targettext->text, "0 / " + std::to_string(soldiers.size()));
    for (AIplayercontrol* s : soldiers) {
        EXPECT_TRUE(s->gameObject().activeInHierarchy());
        EXPECT_TRUE(s->Currentagent->isOnNavMesh()) << s->gameObject().name();
    }

    // The view turned onto each head in turn, then the resolver's own shot
    // along it; the kill camera sets off along the last one.
    GameObject& rayOrigin = raycastfire::_instance->gameObject();
    engine::Transform& view = *rayOrigin.transform().parent();
    for (AIplayercontrol* s : soldiers) {
        view.lookAt(s->transform().find("Head")->position());
        engine::Physics::syncTransforms();
        rayOrigin.sendMessage("fire");
        EXPECT_TRUE(s->IsDead) << s->gameObject().name();
        driver.advanceSeconds(0.5);
    }
    EXPECT_EQ(UIcontrol::Noofenemieskilled, int(soldiers.size()));
    ASSERT_TRUE(playercontroller::Obj);
    EXPECT_TRUE(playercontroller::Obj->Finalbulletnow);
    EXPECT_TRUE(playercontroller::Obj->Finalset->activeSelf());
    EXPECT_TRUE(driver.advanceUntil([] { return UIcontrol::Obj && UIcontrol::Obj->Levelcompleteset->activeSelf(); }, 15))
        << "the kill camera reaches the last soldier and the mission completes";
    EXPECT_EQ(UIcontrol::Obj->Totalheadshots->text, "0") << "scripted head hits count no head-shot";
}
