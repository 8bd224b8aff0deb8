// The gunship as the levels have it: the template "Chopper" (what the rifle
// can hit and how the shot resolver tells it, where it patrols, where its
// gun fires from, its sounds and the controller that answers "Fallnow") and
// the career missions that end with it.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>
#include <string>

#include "content/CareerMissions.h"
#include "content/ChopperKit.h"
#include "enemies/Choppergun.h"
#include "enemies/SetChoppersetup.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "state/LayersAndTags.h"
#include "support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Registers just the gunship's templates and loads no scene, so each test makes its own gunship or
// missions in a bare world.
struct ChopperKit : testsupport::GameFixture {
    ChopperKit() { content::registerChopperTemplates(); }
};

TEST_F(ChopperKit, EveryPartTheRifleCanHitIsOnTheEnemyLayerAndTaggedAsTheGunship) {
    GameObject* root = world.instantiate(content::kChopperTemplate, {0, 30, 60}, engine::math::identity());
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->compareTag(tags::kHelicopter)) << "a wreck's own body reports the root as what was hit";
    ASSERT_NE(root->getComponent<Choppergun>(), nullptr);
    int solid = 0;
    // The true argument takes in inactive children, so a collider on a part that starts hidden
    // must keep the same layer and tag.
    for (engine::Collider* c : root->getComponentsInChildren<engine::Collider>(true)) {
        SCOPED_TRACE(c->gameObject().name());
        EXPECT_FALSE(c->isTrigger);
        EXPECT_EQ(c->gameObject().layer(), layers::kEnemyBody);
        EXPECT_TRUE(c->gameObject().compareTag(tags::kHelicopter));
        ++solid;
    }
    EXPECT_GE(solid, 3) << "a hull, a cockpit, a tail";
}

TEST_F(ChopperKit, ItPatrolsHighOverTheYardAndFiresFromClearOfItsHull) {
    // The height and width limits below are checked on world positions, so they hold for a gunship
    // placed here, at height 28 and centred on x.
    const Vector3 at{0, 28, 90};
    GameObject* root = world.instantiate(content::kChopperTemplate, at, engine::math::identity());
    ASSERT_NE(root, nullptr);
    const Choppergun& g = *root->getComponent<Choppergun>();

    ASSERT_TRUE(g.Movepointscontainer);
    // Every child of the container counts as a patrol point, so an extra helper object placed
    // under it would have to meet these limits too.
    const auto& points = g.Movepointscontainer->transform().children();
    ASSERT_GE(points.size(), 5u);
    for (const engine::Transform* p : points) {
        SCOPED_TRACE(p->gameObject().name());
        EXPECT_GE(p->position().y, 20) << "above the crates and the soldiers";
        EXPECT_LE(p->position().y, 35);
        EXPECT_LE(std::abs(p->position().x), 60) << "within the yard";
    }

    // Muzzles: under the two pivots, dark until a shot lights one.
    ASSERT_TRUE(g._Lookset1 && g._Lookset2);
    ASSERT_GE(g._Guneffects.size(), 2u);
    for (const auto& m : g._Guneffects) {
        ASSERT_TRUE(m);
        // Each effect must hang from one of the two pivots, at whatever depth, so that it turns
        // along with that pivot.
        EXPECT_TRUE(m->transform().isChildOf(g._Lookset1->transform()) || m->transform().isChildOf(g._Lookset2->transform()));
    }
    EXPECT_FALSE(g._Shootparticles.empty());
    EXPECT_TRUE(g._smokeobj && g._Fireobj && g._Explosionobj);

    // The shot ray leaves from the aiming node toward the player's start
    // (below, ahead) and toward a point right under it: neither meets the
    // gunship itself.
    ASSERT_TRUE(g._Shootdirectonobj);
    driver.advanceFrames(1);
    const Vector3 from = g._Shootdirectonobj->transform().position();
    // Three directions are tried: far ahead and down, straight down, and off to the side. From the
    // gunship's own position the first target is about 133 units away (130 along z, 27 down), well
    // inside the ray's reach of 200.
    for (const Vector3 to : {Vector3{0, 1, -40}, from - Vector3{0, 10, 0}, Vector3{50, 1, 0}}) {
        engine::RaycastHit hit;
        // Meeting nothing is a pass, and so is meeting something foreign; the test fails only when
        // the ray stops on a part of this gunship.
        if (!engine::Physics::raycast(from, engine::math::normalized(to - from), 200, hit)) continue;
        ASSERT_TRUE(hit.collider);
        EXPECT_FALSE(hit.collider->gameObject().transform().isChildOf(root->transform()))
            << "the ray toward " << to.x << ", " << to.y << ", " << to.z << " met " << hit.collider->gameObject().name();
    }

    EXPECT_GT(g.Shoottimer, 0);
    EXPECT_GT(g.Reloadtime, g.Shoottimer) << "a pause leaves the player time to shoot back";
}

TEST_F(ChopperKit, ItsSoundsAndItsFall) {
    GameObject* root = world.instantiate(content::kChopperTemplate);
    ASSERT_NE(root, nullptr);
    const Choppergun& g = *root->getComponent<Choppergun>();
    ASSERT_EQ(g._clips.size(), 2u);
    // Both clips need a real length and different names, so neither an empty entry nor the same
    // sound listed twice gets through.
    EXPECT_GT(g._clips[0].length, 0);
    EXPECT_GT(g._clips[1].length, 0);
    EXPECT_NE(g._clips[0].name, g._clips[1].name);
    ASSERT_TRUE(g._Thisaudio && g.Gunfiresource);
    EXPECT_NE(g._Thisaudio.get(), g.Gunfiresource.get()) << "the gun does not cut the rotor short";
    EXPECT_FALSE(g.Gunfiresource->clip().name.empty());
    ASSERT_TRUE(g._Thisanimator);
    // The animator holds a key rather than the controller itself, so the lookup shows that a
    // controller is registered under that key before the parameter is asked for.
    const auto controller = engine::AnimatorControllers::find(g._Thisanimator->controller);
    ASSERT_TRUE(controller);
    EXPECT_TRUE(g._Thisanimator->hasParameter("Fallnow"));
}

// Builds all twenty career missions side by side without loading a scene, and compares what each
// one contains with what content::hasHelicopter says of it.
TEST_F(ChopperKit, ThreeSquadMissionsEndWithTheGunshipAndNoOtherDoes) {
    std::set<int> withGunship;
    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE(level);
        GameObject& mission = world.createObject(fmt::format("Level{}", level));
        // Switched off before it is filled, so nothing built under it becomes active in the
        // hierarchy. The search below therefore has to include inactive children.
        mission.setActive(false);
        content::buildCareerMission(mission, level);
        const auto setups = mission.getComponentsInChildren<SetChoppersetup>(true);
        EXPECT_LE(setups.size(), 1u);
        // Holds in both directions: a level listed with a helicopter must contain a setup, and a
        // level without one must not.
        EXPECT_EQ(!setups.empty(), content::hasHelicopter(level));
        if (setups.empty()) continue;
        withGunship.insert(level);
        EXPECT_TRUE(content::hasSquads(level)) << "the squad death check is what calls the gunship";
        const SetChoppersetup& s = *setups.front();
        // Read together with the one-setup limit above, this keeps a mission to a single gunship
        // at most.
        EXPECT_LE(s.NumberOfCHappers, 1) << "it comes for the last kill, not at the start";
        EXPECT_GE(s.transform().position().y, 20);
        EXPECT_GT(s.transform().position().z, 40) << "beyond the yard, away from the player's start";
    }
    // The levels are spelled out because the loop only proves that builder and table agree; if
    // both gained or lost a level together, this line would still catch it.
    EXPECT_EQ(withGunship, (std::set<int>{8, 13, 18}));
}

}  // namespace
