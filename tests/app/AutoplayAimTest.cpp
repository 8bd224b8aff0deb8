// The autoplay bot's aim at a range target in career level 1: it turns the view
// with drags of its finger, scopes in, and fires only when the line of fire
// lands on its target, never through a civilian or the agent it spares, also
// on a target that walks.

#include <gtest/gtest.h>

#include <functional>

#include "app/BotHand.h"
#include "app/BotSight.h"
#include "app/Marksman.h"
#include "content/Content.h"
#include "menus/LevelselectionPage.h"
#include "mission/UIcontrol.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "player/CameraControllesAssaults.h"
#include "player/raycastfire.h"
#include "state/LayersAndTags.h"
#include "support/GameFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

struct AutoplayAim : testsupport::GameFixture {
    app::BotSight sight{world};
    app::BotHand hand{world};
    app::Marksman marksman{sight, hand};
    GameObject* dummy = nullptr;
    // Shots whose hit landed on each object, counted after every frame.
    int shots = 0;
    int dummyHits = 0;
    int civilianHits = 0;
    // Frames in which the centre ray met the civilian: it did stand in the way.
    int civilianUnderCrosshair = 0;
    // A passer-by: a civilian, or a squad soldier the bot was told to spare.
    GameObject* civilian = nullptr;
    bool spareIt = false;

    void SetUp() override {
        content::registerAll();
        engine::Prefs::setInt("Help", 1);
        UIcontrol::isCareerMode = true;
        LevelselectionPage::CurrentLevel = 1;
        ASSERT_TRUE(world.scenes().load("Theme_1"));
        driver.advanceSeconds(1);
        // A plain body on the enemy layer, short of the mission's soldiers.
        dummy = &world.createObject("RangeDummy");
        dummy->setLayer(10);
        dummy->addComponent<engine::BoxCollider>()->size = {0.8f, 2, 0.5f};
        dummy->transform().setPosition({4, 1, -17});
        driver.advanceFrames(1);
        ASSERT_TRUE(sight.hasView());
    }

    app::Target dummyTarget() const {
        app::Target t;
        t.root = dummy;
        t.kind = app::Target::Kind::Range;
        t.aimPoints = app::BotSight::aimPointsOf(*dummy);
        return t;
    }

    // A passer-by: a root tagged "civilian" with one "Hitbox" body part, or
    // a squad soldier's body ("HitBox" on the squad layer) that the bot spares.
    GameObject& addPasserBy(Vector3 at, bool agent) {
        GameObject& root = world.createObject(agent ? "Agent" : "Civilian");
        if (!agent) root.setTag("civilian");
        GameObject& body = world.createObject("Body", &root);
        body.setTag(agent ? "HitBox" : "Hitbox");
        if (agent) body.setLayer(layers::kSquadBody);
        body.addComponent<engine::BoxCollider>()->size = {0.6f, 1.8f, 0.4f};
        root.transform().setPosition(at);
        spareIt = agent;
        return root;
    }

    // Frames of bot work against the dummy until `done` holds; each frame
    // also moves the world by `move` (the test's walkers).
    bool run(double seconds, const std::function<bool()>& done, const std::function<void(double)>& move = {}) {
        const int frames = int(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            if (move) move(world.time());
            if (spareIt) marksman.spare(app::BotSight::aimPointsOf(*civilian));
            marksman.engage(dummyTarget(), world.time());
            const int before = cartridges();
            const bool turns = sight.viewTurns();
            world.frame(1.0 / 60);
            marksman.afterFrame(world.deltaTime(), turns);
            if (cartridges() < before) {
                ++shots;
                const engine::RaycastHit& hit = raycastfire::_instance->hit;
                if (hit.collider && app::BotSight::belongsTo(hit, *dummy)) ++dummyHits;
                if (civilian && hit.collider && app::BotSight::belongsTo(hit, *civilian)) ++civilianHits;
            }
            if (civilian) {
                auto under = sight.underCrosshair();
                if (under && app::BotSight::belongsTo(*under, *civilian)) ++civilianUnderCrosshair;
            }
            if (done()) return true;
        }
        return false;
    }
    int cartridges() const { return sight.cartridgesLeft().value_or(0); }
};

}  // namespace

TEST_F(AutoplayAim, TurnsScopesAndHitsTheRangeTargetByDraggingTheView) {
    const float yawBefore = CameraControllesAssaults::myScript->rotationX;
    ASSERT_GT(app::angleBetween(sight.forward(), dummy->transform().position() - sight.eye()), 5.0f)
        << "the target starts off the crosshair";
    EXPECT_TRUE(run(10, [&] { return dummyHits >= 1; })) << "shots " << shots;
    EXPECT_EQ(shots, dummyHits) << "no shot went anywhere but the target";
    EXPECT_TRUE(UIcontrol::Enablezoom) << "the bot fired through the scope";
    // The view turned because the look controller took the drags.
    EXPECT_NE(CameraControllesAssaults::myScript->rotationX, yawBefore);
    EXPECT_LT(app::angleBetween(sight.forward(), dummy->transform().position() - sight.eye()), 1.0f);
}

struct PasserBy : AutoplayAim, ::testing::WithParamInterface<bool> {};

TEST_P(PasserBy, HoldsFireWhileItCrossesTheLineOfFire) {
    // Halfway to the target, walking across the line at a brisk 1.5 m/s.
    const Vector3 eye = sight.eye(), aim = dummy->transform().position();
    const Vector3 mid = eye + 0.5f * (aim - eye);
    civilian = &addPasserBy(mid + Vector3{-6, 0, 0}, GetParam());
    auto walk = [&](double t) { civilian->transform().setPosition(mid + Vector3{-6 + 1.5f * float(t - 1), 0, 0}); };
    bool crossed = false;
    EXPECT_TRUE(run(
        20,
        [&] {
            crossed = crossed || civilian->transform().position().x > mid.x + 2;
            return crossed && dummyHits >= 2;
        },
        walk))
        << "shots " << shots << ", hits " << dummyHits;
    EXPECT_GT(civilianUnderCrosshair, 0) << "it stood in the line of fire";
    EXPECT_EQ(civilianHits, 0);
    EXPECT_EQ(shots, dummyHits);
}

INSTANTIATE_TEST_SUITE_P(AutoplayAim, PasserBy, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SparedAgent" : "Civilian"; });

TEST_F(AutoplayAim, LeadsAWalkingTargetAndHitsItAgainAndAgain) {
    const Vector3 start = dummy->transform().position();
    auto walk = [&](double t) {
        // Back and forth across the range at walking pace.
        const float x = float(std::fmod(1.4 * t, 16.0));
        dummy->transform().setPosition(start + Vector3{x < 8 ? x - 4 : 12 - x, 0, 0});
    };
    EXPECT_TRUE(run(30, [&] { return dummyHits >= 4; }, walk)) << "shots " << shots << ", hits " << dummyHits;
    EXPECT_GE(dummyHits * 4, shots * 3) << "most shots land";
}

TEST_F(AutoplayAim, HoldsFireWhileTheSparedAgentStandsCloseBesideTheLineOfFire) {
    // Halfway, its body a hand's width beside the line: the centre ray passes
    // it by, but a shot of a twitching view could meet it.
    const Vector3 eye = sight.eye(), aim = dummy->transform().position();
    const Vector3 mid = eye + 0.5f * (aim - eye);
    const Vector3 across = glm::normalize(glm::cross(aim - eye, Vector3{0, 1, 0}));
    civilian = &addPasserBy(mid + across * 0.45f + Vector3{0, -0.2f, 0}, true);
    EXPECT_FALSE(run(4, [&] { return shots > 0; })) << "it fired with the agent beside the line";
    auto under = sight.underCrosshair();
    ASSERT_TRUE(under && app::BotSight::belongsTo(*under, *dummy)) << "the crosshair rests on the target, past the agent";

    civilian->transform().setPosition(mid + across * 4.0f);
    EXPECT_TRUE(run(6, [&] { return dummyHits >= 1; })) << "shots " << shots;
    EXPECT_EQ(civilianHits, 0);
}
