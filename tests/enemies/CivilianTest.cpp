// Civilians as the player meets them: they walk their loop, the crosshair
// names them, and the first shot on one fails the mission a moment later.

#include <gtest/gtest.h>

#include <vector>

#include "content/PropKit.h"
#include "enemies/CivilianController.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "support/NavCourtyard.h"
#include "PropsFixture.h"

using engine::GameObject;
using engine::Vector3;
using propstest::PropsFixture;

namespace {

// Builds a civilian, runs the world frame by frame and checks how it walks, what a shot does to it
// and what the crosshair label says about it. The constructor lays the ground and creates
// "Level1", so a test starts with a floor and an object to build the civilian under. Tests that
// aim or shoot call missionController() and resolver() themselves before building the civilian.
// Distances go through flatDistance, and time moves only when the driver is advanced.
struct CivilianFixture : PropsFixture {
    GameObject* mission = nullptr;
    CivilianFixture() {
        ground();
        mission = &world.createObject("Level1");
    }
    float distanceTo(const CivilianController& c, const Vector3& p) const {
        return testsupport::flatDistance(c.transform().position(), p);
    }
};

TEST_F(CivilianFixture, WalksItsLoopInOrderTurningWithinFiveUnits) {
    struct Case {
        const char* what;
        std::vector<Vector3> loop;
        std::vector<int> turns;  // the way-points walked to, in the order they are taken up
    };
    const std::vector<Case> cases = {
        {"one way-point: walks to it and keeps it", {{0, 0, 10}}, {}},
        {"three way-points: round and round",
         {{0, 0, 12}, {12, 0, 12}, {12, 0, 0}},
         {1, 2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& level = world.createObject(std::string("Mission ") + c.what);
        CivilianController& civilian = content::buildCivilian(level, "Walker", {0, 0, 0}, c.loop, 4);
        std::vector<int> turns;
        // Runs for at most 1200 frames and stops early once one turn more than expected is
        // recorded: the fifth for the three-point loop, the first for the single way-point.
        for (int frame = 0; frame < 60 * 20 && turns.size() < c.turns.size() + 1; ++frame) {
            // Index is read on both sides of a single frame, so a change is caught in the frame it
            // happens and the position checked below is still the turning point.
            const int before = civilian.Index;
            driver.advanceFrames(1);
            if (civilian.Index == before) continue;
            turns.push_back(civilian.Index);
            const Vector3 left = c.loop[size_t(before)];
            const Vector3 next = c.loop[size_t(civilian.Index)];
            EXPECT_LT(distanceTo(civilian, left), 5.1f) << "turned only once within 5 units";
            // Together with the upper bound this leaves a window of 4.5 to 5.1 units around the
            // way-point being left. Turning late or overshooting shows up as a distance below 4.5.
            EXPECT_GT(distanceTo(civilian, left), 4.5f) << "and as soon as it came that close";
            EXPECT_LT(testsupport::flatDistance(civilian.navi->destination(), next), 0.5f) << "heads for the next one at once";
        }
        if (c.loop.size() == 1) {
            // The vector on the right holds as many zeros as there are recorded turns, so a
            // recorded turn passes only if it led back to way-point 0.
            EXPECT_TRUE(turns.empty() || turns == std::vector<int>(turns.size(), 0));
            EXPECT_EQ(civilian.Index, 0);
            EXPECT_LT(distanceTo(civilian, c.loop[0]), 1.0f) << "walked all the way to it";
            EXPECT_LT(testsupport::flatDistance(civilian.navi->destination(), c.loop[0]), 0.5f);
        } else {
            // Drops the extra turn the loop may have recorded. The min matters: resizing a list
            // that is too short would pad it with zeros, and a missing third turn would then look
            // like a real walk to way-point 0.
            turns.resize(std::min(turns.size(), c.turns.size()));
            EXPECT_EQ(turns, c.turns);
        }
        EXPECT_EQ(civilian.transform().parent(), nullptr) << "a root of its own, so shots know it";
        EXPECT_EQ(civilian.animator->currentState(), "Walk");
        // The civilian has no parent, so it is destroyed by itself, and a frame passes before the
        // next case puts its walker on the same starting spot.
        world.destroy(civilian.gameObject());
        driver.advanceFrames(1);
    }
}

TEST_F(CivilianFixture, TheFirstShotFailsTheMissionOnePointOneSecondsLaterWhateverTheKills) {
    // Both counts stay below the target of 3 set further down, one of them by a single kill, so
    // the failure is shown not to depend on progress.
    for (int kills : {0, 2}) {
        SCOPED_TRACE(kills);
        missionController();
        propstest::PropsFixture::resolver({0, 0, -10});
        // Standing at its only way-point, in the line of fire.
        CivilianController& civilian = content::buildCivilian(*mission, "Bystander", {0, 0, 0}, {{0, 0, 0}});
        driver.advanceSeconds(0.5);
        UIcontrol::Leveltarget = 3;
        UIcontrol::Noofenemieskilled = kills;

        // Opened before the first shot so that it covers both shots and the whole wait up to the
        // check for a second failure.
        engine::LogCapture log;
        shoot();
        EXPECT_TRUE(civilian.isdie);
        EXPECT_FALSE(civilian.navi->enabled());
        EXPECT_FALSE(civilian.animator->enabled());
        EXPECT_EQ(sounds->clip().name, "props7") << "the civilian's cry";
        EXPECT_TRUE(sounds->isPlaying());
        // Asserted rather than expected, because with an empty list the loop below would pass
        // without checking a single body.
        ASSERT_EQ(civilian.AllRigidbody.size(), 4u);
        for (const auto& b : civilian.AllRigidbody) EXPECT_FALSE(b->isKinematic) << b->gameObject().name();

        driver.advanceSeconds(0.15);
        GameObject* head = civilian.transform().find("Head") ? &civilian.transform().find("Head")->gameObject() : nullptr;
        ASSERT_NE(head, nullptr);
        // The shot comes from the side of z = -10 towards the origin, so a push along it gives a
        // positive z velocity.
        EXPECT_GT(head->getComponent<engine::Rigidbody>()->velocity().z, 0) << "pushed along the line of fire";

        shoot();  // the rag-doll again: nothing more may follow from it
        // Time since the first shot is now 0.15 + 0.8 = 0.95 s, and the next step makes it 1.15 s.
        // The second shot fell at 0.15 s, so had it restarted the delay, the banner would only be
        // due at 1.25 s and the check at 1.15 s would fail.
        driver.advanceSeconds(0.8);
        EXPECT_FALSE(failBanner->activeSelf()) << "not yet at 0.95 s";
        driver.advanceSeconds(0.2);
        EXPECT_TRUE(failBanner->activeSelf());
        EXPECT_EQ(failText->text, "You killed civilian!");
        // Waits beyond 1.25 s, when a second failure caused by the second shot would be due,
        // before searching the log.
        driver.advanceSeconds(1);
        EXPECT_FALSE(log.contains("already ended")) << "the mission fails once";

        // Static state outlives the objects, so it is reset before the second pass. "Ground" and
        // "Level1" are kept because the fixture's constructor makes them only once and mission
        // still points at the latter.
        engine::StaticRegistry::resetAll();
        for (GameObject* r : std::vector<GameObject*>(world.roots()))
            if (r->name() != "Ground" && r->name() != "Level1") world.destroy(*r);
        driver.advanceFrames(1);
    }
}

TEST_F(CivilianFixture, TheCrosshairOnACivilianNamesItAndKeepsItsColour) {
    missionController();
    propstest::PropsFixture::resolver({0, 0, -10});
    CivilianController& civilian = content::buildCivilian(*mission, "Bystander", {0, 0, 0}, {{0, 0, 0}});
    driver.advanceSeconds(0.2);
    EXPECT_EQ(label->text, "Civilian");
    EXPECT_EQ(crosshair->colour, propstest::kCrosshairStart);

    // Walked out of the view, the wall behind is plain scenery again.
    GameObject& wall = world.createObject("Wall");
    // With a depth of 0.5 the wall's near face is at z = 4.75, behind the civilian at the origin
    // as seen from z = -10.
    wall.transform().setPosition({0, 1, 5});
    wall.addComponent<engine::BoxCollider>()->size = {10, 4, 0.5f};
    // Moves it clear of the wall's width, which ends at x = 5. Its only way-point is still the
    // origin, so a much longer wait could bring it back into the aim.
    civilian.navi->Warp({6, 0, 0});
    driver.advanceSeconds(0.2);
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(crosshair->colour, engine::Color(1, 1, 1, 1));
}

}  // namespace
