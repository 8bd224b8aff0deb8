// The free-world map of "Theme_1" as a player meets it: the set-up page
// first, then enough spawners for twenty enemies, all out of notice of where
// he starts but in reach of his rifle, and pick-ups of every kind lying
// where he can walk up to them.

#include <gtest/gtest.h>

#include <set>

#include "content/Content.h"
#include "content/FreeWorldMap.h"
#include "enemies/CollectObject.h"
#include "enemies/CreateAIplayer.h"
#include "enemies/FreeWorld.h"
#include "enemies/FreeWorldTargetPage.h"
#include "enemies/SoldierHealth.h"
#include "mission/Levelshandler.h"
#include "mission/Setplayerposition.h"
#include "mission/UIcontrol.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/genericShooter.h"
#include "player/playercontroller.h"
#include "support/GameFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Loads the free-world map in its own mode and checks the way from the set-up page into the hunt,
// then the layout of spawners and pick-ups. The constructor sets the static mode flags, loads the
// scene and fetches the page, so a test starts with the page up and the map still switched off.
// Tests that need the map running confirm the page first and then advance frames. The layout
// checks measure from startPoints(), because the player may begin at any of them.
struct FreeWorldScene : testsupport::GameFixture {
    FreeWorldTargetPage* page = nullptr;

    // The mode flags come before the load so that the scene starts up in free-world mode. The load
    // is checked with EXPECT because the ASSERT macros cannot be used in a constructor.
    FreeWorldScene() {
        content::registerAll();
        UIcontrol::isCareerMode = false;
        UIcontrol::isFreeWorldMode = true;
        EXPECT_TRUE(world.scenes().load("Theme_1"));
        driver.advanceFrames(2);
        page = UIcontrol::Obj->FreeWorldTargetPage->getComponent<FreeWorldTargetPage>();
    }

    // Sends the click at once and advances no time, so a caller that waits for the scene to react
    // has to run the frames itself.
    void press(const char* name) {
        engine::Transform* control = page->transform().find(name);
        ASSERT_NE(control, nullptr) << name;
        engine::EventSystem::current()->click(engine::RectTransform::of(control->gameObject()).screenCenter());
    }

    FreeWorld& map() const { return *Levelshandler::Obj->FreeWorld->getComponent<FreeWorld>(); }

    // The map object is off until the player confirms, so the search has to include inactive
    // objects. One Setplayerposition can hold several points, and all of them go into one list.
    std::vector<Vector3> startPoints() const {
        std::vector<Vector3> out;
        for (Setplayerposition* s : Levelshandler::Obj->FreeWorld->getComponentsInChildren<Setplayerposition>(true))
            for (const auto& p : s->PlayerPosi) out.push_back(p->transform().position());
        return out;
    }
};

}  // namespace

// Follows the choices from the page into the running mission: the number of enemies must arrive as
// the target and as the number of soldiers, the difficulty as their health.
TEST_F(FreeWorldScene, TheSetUpPageLeadsIntoTheMapWithTheChosenEnemies) {
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->gameObject().activeInHierarchy());
    EXPECT_EQ(page->TargetText->text, "The terrorists have taken over the cargo yard, \n \n Clear them out soldier.");
    EXPECT_FALSE(UIcontrol::isSerialAiTarget || UIcontrol::isAiNotToKill || UIcontrol::isKillAiWithinTime)
        << "the map's variant number makes a plain hunt";
    EXPECT_EQ(page->AISlider->minValue(), 3);
    EXPECT_EQ(page->AISlider->maxValue(), 20);
    EXPECT_TRUE(page->AISlider->wholeNumbers());
    EXPECT_EQ(page->TargetAICount->text, "3");
    EXPECT_FALSE(Levelshandler::Obj->FreeWorld->activeSelf()) << "no soldier before the player confirms";

    // The count starts at the slider's minimum, so two presses take it from 3 to 5.
    press(content::kFreeWorldPlusButton);
    press(content::kFreeWorldPlusButton);
    // The buttons are numbered from 1 and the stored difficulty from 0, so button 3 gives 2.
    press((std::string(content::kFreeWorldDifficultyButton) + "3").c_str());
    EXPECT_EQ(page->TargetAICount->text, "5");
    EXPECT_EQ(FreeWorldTargetPage::AIDificulty, 2);
    press(content::kFreeWorldContinueButton);
    driver.advanceFrames(3);

    EXPECT_FALSE(page->gameObject().activeInHierarchy());
    EXPECT_EQ(UIcontrol::Leveltarget, 5);
    EXPECT_EQ(UIcontrol::Obj->Targettext->text, "0 / 5");
    ASSERT_EQ(UIcontrol::Obj->AllAiplayers.size(), 5u);
    for (const auto& s : UIcontrol::Obj->AllAiplayers)
        EXPECT_FLOAT_EQ(s->getComponentInChildren<SoldierHealth>()->health, 400) << "the hard soldiers' health";
    const Vector3 body = playercontroller::Obj->transform().position();
    // Any one of the start points will do. The heights are set to 0 on both sides, because the
    // body's own height above the ground must not count as distance.
    bool atAStart = false;
    for (const Vector3& p : startPoints())
        atAStart |= engine::math::distance({p.x, 0, p.z}, {body.x, 0, body.z}) < 0.5f;
    EXPECT_TRUE(atAStart) << "the player starts at one of the map's start points";
}

// Needs no confirmation, since positions can be read while the map is still off. Twenty spawners
// are required because the slider goes up to 20.
TEST_F(FreeWorldScene, TwentySpawnersWaitOutOfNoticeButInTheRiflesReach) {
    const FreeWorld& free = map();
    ASSERT_GE(free.AIPlayerList.size(), 20u);
    const std::vector<Vector3> starts = startPoints();
    ASSERT_GE(starts.size(), 1u);
    const float reach = genericShooter::myScript->range;
    for (const auto& o : free.AIPlayerList) {
        ASSERT_TRUE(o);
        SCOPED_TRACE(o->name());
        const CreateAIplayer* spawner = o->getComponent<CreateAIplayer>();
        ASSERT_NE(spawner, nullptr);
        // The root brings the value back to a distance that can be compared: a stored 900, for
        // example, means 30.
        const float notice = std::sqrt(spawner->LineOfSight);  // the package keeps it squared
        // Each spawner is measured from each start point, and its distance must lie strictly
        // between its notice and the rifle's range. Moving a single spawner or start point can
        // therefore break several pairs.
        for (const Vector3& start : starts) {
            const float d = engine::math::distance(o->transform().position(), start);
            EXPECT_GT(d, notice) << "a soldier who sees the player arrive shoots first";
            EXPECT_LT(d, reach) << "a soldier the rifle cannot reach from the start";
        }
    }
}

// Calls the page's Continue directly, as the buttons are covered by the first test, and keeps the
// default choices.
TEST_F(FreeWorldScene, PickupsOfEveryKindLieWhereThePlayerCanWalkUpToThem) {
    page->Continue();
    driver.advanceFrames(2);
    // Brings the physics world up to date with the transforms, so that the overlap query below
    // sees the colliders where the map has put them.
    engine::Physics::syncTransforms();
    const std::vector<Vector3> starts = startPoints();
    std::set<CollectlableObject> kinds;
    // Unlike in startPoints(), inactive objects are not asked for, so the map has to be running by
    // now.
    const auto pickups = Levelshandler::Obj->FreeWorld->getComponentsInChildren<CollectObject>();
    for (const CollectObject* p : pickups) {
        SCOPED_TRACE(p->gameObject().name());
        kinds.insert(p->_collectObejct);
        const Vector3 at = p->transform().position();
        for (const Vector3& start : starts)
            EXPECT_GE(engine::math::distance(at, start), CollectObject::kReach) << "taken the moment he arrives";
        // The body fits where the pick-up lies: nothing solid there but the ground.
        EXPECT_TRUE(engine::Physics::overlapSphere({at.x, 1, at.z}, 0.45f).empty());
        EXPECT_LT(std::abs(at.x), 100);
        EXPECT_LT(std::abs(at.z), 100);
    }
    // The sets must be equal, so a kind with no pick-up fails, and so does a pick-up of a fourth
    // kind.
    EXPECT_EQ(kinds, (std::set<CollectlableObject>{CollectlableObject::Health, CollectlableObject::Ammo,
                                                   CollectlableObject::Cash}));
}
