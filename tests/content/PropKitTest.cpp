// The prop kit inside a real level scene, with the real player rig: a
// civilian shot with the rifle's resolver fails the mission, a mine under
// the player hurts and shakes him, and the bonus range fills with boards and
// balloons.

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/PropKit.h"
#include "enemies/BoxMover.h"
#include "enemies/CivilianController.h"
#include "menus/LevelselectionPage.h"
#include "menus/Menupage.h"
#include "mission/UIcontrol.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "player/BulletHit.h"
#include "player/playercontroller.h"
#include "support/GameFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Loads career level 1 afresh for each test and keeps its mission root and player at hand. The
// tests hang their props under that root.
struct LevelFixture : testsupport::GameFixture {
    GameObject* mission = nullptr;
    playercontroller* player = nullptr;

    // The scenes must be registered before one can be loaded, and the static mode and level must
    // be set before the load that reads them. The half second lets the level start up before its
    // objects are looked for. A failed ASSERT here keeps the test body from running, so the tests
    // use both pointers without checking them again.
    void SetUp() override {
        content::registerLevelScenes();
        engine::Prefs::setInt("Help", 1);
        UIcontrol::isCareerMode = true;
        Menupage::IsSolomode = true;
        LevelselectionPage::CurrentLevel = 1;
        ASSERT_TRUE(world.scenes().load("Theme_1"));
        driver.advanceSeconds(0.5);
        mission = world.find("Missions/Level1");
        ASSERT_NE(mission, nullptr) << "career level 1 is switched on";
        player = playercontroller::Obj.get();
        ASSERT_NE(player, nullptr);
    }
};

TEST_F(LevelFixture, ACivilianInTheLineOfFireIsKilledByTheRifleAndFailsTheMission) {
    ASSERT_TRUE(player->Playercamanim);
    EXPECT_EQ(player->gameObject().tag(), "Player");
    const Vector3 at = player->transform().position();
    // The civilian stands on the ground ten units along z from the player, and the one point in
    // his list is that same place, so he has nowhere else to walk.
    CivilianController& civilian = content::buildCivilian(*mission, "Bystander", {at.x, 0, at.z + 10}, {{at.x, 0, at.z + 10}});
    driver.advanceSeconds(0.3);
    EXPECT_EQ(UIcontrol::Obj->AiRandomIndex->text, "Civilian");

    // Brings the colliders up to the current transforms before the ray is cast.
    engine::Physics::syncTransforms();
    // The shot is sent straight to the resolver, without the HUD button. No time passes before the
    // next check, so the hit has to be settled within this call, while the fail message may take
    // up to 1.2 seconds.
    world.find("RayOrigin")->sendMessage("fire");
    EXPECT_TRUE(civilian.isdie);
    driver.advanceSeconds(1.2);
    EXPECT_TRUE(UIcontrol::Obj->LevelFailMessage->activeSelf());
    EXPECT_EQ(UIcontrol::Obj->LevelFailMessagetext->text, "You killed civilian!");
}

TEST_F(LevelFixture, AMineUnderThePlayerCostsThirtyHealthAndShakesTheCamera) {
    const Vector3 at = player->transform().position();
    content::buildExplosive(*mission, "Mine", {at.x, 0, at.z}, {2, 1, 2});
    driver.advanceSeconds(0.2);
    // Full health is 100, so a single blast of 30 leaves 70; a mine that went off twice would
    // leave less.
    EXPECT_FLOAT_EQ(player->hitpoints, 70);
    EXPECT_EQ(player->Playercamanim->currentState(), "NormalShake");
}

TEST_F(LevelFixture, TheBonusRangeHasPayingBoardsOnTheMoveAndBalloons) {
    content::buildBonusRange(*mission, {0, 0, -10});
    driver.advanceSeconds(1.2);
    const auto boards = world.findAllWithTag("BonusPoint");
    ASSERT_EQ(boards.size(), 2u);
    for (GameObject* b : boards) {
        auto* hit = b->getComponent<BulletHit>();
        ASSERT_NE(hit, nullptr);
        EXPECT_GT(hit->Score, 0);
        // The board's hit component must refer to the mover on the same object, not to that of the
        // other board.
        EXPECT_EQ(hit->_boxmover.get(), b->getComponent<BoxMover>());
    }
    EXPECT_EQ(world.findAllWithTag("Baloon").size(), 1u);
    EXPECT_NE(world.find("FinalPosi"), nullptr);
    // This is a copy of the position, so it stays put while the board moves on. The distance is
    // measured in a straight line between the two moments.
    const Vector3 before = world.find("BonusBoard1")->transform().position();
    driver.advanceSeconds(1);
    EXPECT_GT(engine::math::distance(world.find("BonusBoard1")->transform().position(), before), 0.5f) << "the rider rides";
}

}  // namespace
