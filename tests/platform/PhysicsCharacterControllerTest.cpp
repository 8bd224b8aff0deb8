/*
 * Moves a CharacterController through small scenes of boxes and checks where it ends up, whether
 * it counts as grounded, and which trigger and collision callbacks arrive. A Walker component
 * calls Move in each physics step with the speed a test has set plus a fall speed of its own, and
 * logs the names of what it meets. The fixture lays a ground whose top is at y = 0, so a player
 * standing on it has its centre at y = 1. With switchOff, the controller is enabled only for the
 * length of each move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/FrameDriver.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

namespace {

// Walks its controller every physics step the way the player body does:
// collider on for the move, off again after it.
class Walker : public Component {
    ENGINE_COMPONENT(Walker, Component)
public:
    // Set by the tests, in units per second; falling is kept apart in fall.
    Vector3 speed{0};
    float fall = 0;
    bool switchOff = false;
    std::vector<std::string> triggers, collisions;
    void onPhysicsStep() override {
        auto* cc = getComponent<CharacterController>();
        if (switchOff) cc->setEnabled(true);
        float dt = float(world().deltaTime());
        // On the ground a steady -1 keeps pressing down, so the next move touches the ground
        // again. In the air the speed grows by 20 per second, which is 0.4 in a step of 0.02 s.
        fall = cc->isGrounded() ? -1.0f : fall - 20 * dt;
        // Move takes a distance, not a speed, hence the factor dt.
        cc->Move((speed + Vector3(0, fall, 0)) * dt);
        if (switchOff) cc->setEnabled(false);
    }
    void onTriggerEnter(Collider& other) override { triggers.push_back(other.gameObject().name()); }
    void onCollisionEnter(const Collision& c) override { collisions.push_back(c.gameObject->name()); }
};

}  // namespace

ENGINE_CLASS_TABLE(Walker, (void)b)

namespace {

struct ControllerFixture : ::testing::Test {
    World world;
    HeadlessDriver driver{world};

    // pos is the centre of the box: the ground at y = -0.5 with height 1 has its top at 0.
    GameObject& box(const std::string& name, Vector3 pos, Vector3 size) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(pos);
        o.addComponent<BoxCollider>()->size = size;
        return o;
    }
    Walker& player(Vector3 pos, bool switchOff = false) {
        GameObject& o = world.createObject("Player");
        o.setTag("Player");
        o.transform().setPosition(pos);
        o.addComponent<CharacterController>();  // height 2, radius 0.5, centre at the object
        auto* w = o.addComponent<Walker>();
        w->switchOff = switchOff;
        return *w;
    }
    void SetUp() override { box("ground", {0, -0.5f, 0}, {100, 1, 100}); }
};

TEST_F(ControllerFixture, StandsOnTheGroundAndStopsAtAWall) {
    for (bool switchOff : {false, true}) {
        SCOPED_TRACE(switchOff ? "collider off between moves" : "collider always on");
        // The near face is at x = 4.5, so a capsule of radius 0.5 must stop with its centre at 4.
        GameObject& wall = box("wall", {5, 1, 0}, {1, 4, 10});
        Walker& w = player({0, 3, 0}, switchOff);
        auto* cc = w.getComponent<CharacterController>();
        driver.advanceSeconds(1.5);
        EXPECT_TRUE(cc->isGrounded());
        EXPECT_NEAR(w.transform().position().y, 1, 0.05f) << "capsule bottom on the ground";

        w.speed = {4, 0, 0};
        // Unblocked, three seconds at speed 4 would carry it 12 units, well past the wall.
        driver.advanceSeconds(3);
        EXPECT_LT(w.transform().position().x, 4.5f - 0.5f + 0.01f) << "never inside the wall";
        EXPECT_GT(w.transform().position().x, 3.8f) << "up against it";
        EXPECT_TRUE(cc->isGrounded());
        EXPECT_NEAR(cc->velocity().x, 0, 0.2f) << "blocked: no speed left along x";

        // Slides along the wall when pushed into it at an angle.
        w.speed = {4, 0, 4};
        float z = w.transform().position().z;
        driver.advanceSeconds(0.5);
        // Half a second at speed 4 gives about 2 units along z; the blocked x part must not brake
        // it.
        EXPECT_GT(w.transform().position().z, z + 1.5f);
        EXPECT_LT(w.transform().position().x, 4.01f);
        // One entry for each, although both contacts last for many steps and the controller may be
        // switched off between them.
        EXPECT_EQ(w.collisions, (std::vector<std::string>{"ground", "wall"}));

        // The ray starts 5 units to the left of the player, at its height, and the wall stands
        // behind the player. With the collider off the ray goes on to the wall, so having hit
        // something is not enough: the object must be the player's.
        RaycastHit hit;
        bool seen = Physics::raycast(w.transform().position() + Vector3(-5, 0, 0), {1, 0, 0}, 10, hit) &&
                    hit.gameObject.get() == &w.gameObject();
        EXPECT_EQ(seen, !switchOff) << "rays see the capsule only while it is enabled";

        world.destroy(w.gameObject());
        world.destroy(wall);
        // Destruction takes effect at the end of a frame; without this one the next round would
        // start with the old wall and player still there.
        driver.advanceFrames(1);
    }
}

TEST_F(ControllerFixture, ClimbsStepsButNotWalls) {
    // Step and block share the same x range but lie in separate lanes, at z = 0 and z = 6, so one
    // speed tests both. The step's top is at 0.2 and gives a height of 1.2; the block's face at x
    // = 2 holds the other centre near 1.5.
    box("step", {3, 0.1f, 0}, {2, 0.2f, 4});
    box("block", {3, 0.5f, 6}, {2, 1, 4});
    Walker& low = player({0, 1, 0});
    Walker& high = player({0, 1, 6});
    driver.advanceSeconds(0.5);
    low.speed = high.speed = {3, 0, 0};
    driver.advanceSeconds(1);
    EXPECT_GT(low.transform().position().x, 2.5f) << "onto the 0.2 step";
    EXPECT_NEAR(low.transform().position().y, 1.2f, 0.06f);
    EXPECT_LT(high.transform().position().x, 1.6f) << "held by the 1.0 block";
    EXPECT_NEAR(high.transform().position().y, 1, 0.06f);
}

TEST_F(ControllerFixture, EntersTriggersOnceWhileMoving) {
    GameObject& zone = box("FinishZone", {3, 1, 0}, {1, 2, 4});
    zone.getComponent<BoxCollider>()->isTrigger = true;
    // The controller goes off and on around each move inside the zone, and still that must not
    // count as entering again.
    Walker& w = player({0, 1, 0}, true);
    driver.advanceSeconds(0.3);
    w.speed = {3, 0, 0};
    driver.advanceSeconds(2.5);
    EXPECT_GT(w.transform().position().x, 5) << "a trigger does not block";
    EXPECT_EQ(w.triggers, (std::vector<std::string>{"FinishZone"}));
}

// A controller that stands still still feels what comes to it, each time it
// comes, in the order it came; and one put somewhere by hand feels where.
TEST_F(ControllerFixture, StandingStillFeelsTriggersComeAndGo) {
    auto zone = [&](const std::string& name, Vector3 at) -> GameObject& {
        GameObject& z = box(name, at, {2, 2, 2});
        z.getComponent<BoxCollider>()->isTrigger = true;
        return z;
    };
    GameObject& a = zone("A", {20, 1, 0});
    GameObject& b = zone("B", {-20, 1, 0});
    zone("C", {0, 1, 30});
    Walker& w = player({0, 1, 0});
    driver.advanceSeconds(0.5);
    ASSERT_TRUE(w.getComponent<CharacterController>()->isGrounded());
    ASSERT_TRUE(w.triggers.empty());

    // The exact resting place. The later check for equality proves that the events came from zones
    // moving and not from the player.
    const Vector3 here = w.transform().position();
    a.transform().setPosition(here);
    driver.advanceSeconds(0.1);
    b.transform().setPosition(here);
    driver.advanceSeconds(0.1);
    EXPECT_EQ(w.transform().position(), here) << "stood still throughout";
    // A has to leave before it can be entered a second time. B stays where it is and so is not
    // reported again.
    a.transform().setPosition({20, 1, 0});
    driver.advanceSeconds(0.1);
    a.transform().setPosition(here);
    driver.advanceSeconds(0.1);
    EXPECT_EQ(w.triggers, (std::vector<std::string>{"A", "B", "A"}));

    // Only the player is moved here, onto C, and away from A and B.
    w.transform().setPosition({0, 1, 30});
    driver.advanceSeconds(0.1);
    EXPECT_EQ(w.triggers, (std::vector<std::string>{"A", "B", "A", "C"}));
}

// A controller standing still on a slab notices at once when the slab is no
// longer what it stood on: lowered, taken away, or put on a layer it passes.
TEST_F(ControllerFixture, StandingStillFeelsTheGroundChange) {
    enum Change { Lowered, Destroyed, Disabled, Unlayered };
    for (Change change : {Lowered, Destroyed, Disabled, Unlayered}) {
        SCOPED_TRACE(int(change));
        // The slab's top is at y = 2, so the player stands on it at 3. Lowered by half a unit it
        // holds the player at 2.5; in the other cases the player drops to the ground, at 1.
        GameObject& slab = box("slab", {40, 1.5f, 0}, {4, 1, 4});
        // The Disabled case also runs the controller in its switched-off-between-moves form.
        Walker& w = player({40, 3, 0}, change == Disabled);
        auto* cc = w.getComponent<CharacterController>();
        driver.advanceSeconds(1);
        ASSERT_TRUE(cc->isGrounded());
        const float y = w.transform().position().y;
        ASSERT_NEAR(y, 3, 0.05f) << "on the slab";
        switch (change) {
            case Lowered: slab.transform().setPosition({40, 1.0f, 0}); break;
            case Destroyed: world.destroy(slab); break;
            case Disabled: slab.getComponent<BoxCollider>()->setEnabled(false); break;
            case Unlayered:
                slab.setLayer(5);
                // Layer 0 is the player's, which was never given another.
                Physics::ignoreLayerCollision(5, 0);
                break;
        }
        // Two frames last 0.033 s, enough for at least one physics step of 0.02 s.
        driver.advanceFrames(2);
        EXPECT_FALSE(cc->isGrounded()) << "falling, not held by a ground that is gone";
        EXPECT_LT(w.transform().position().y, y);
        driver.advanceSeconds(1);
        EXPECT_TRUE(cc->isGrounded());
        EXPECT_NEAR(w.transform().position().y, change == Lowered ? 2.5f : 1.0f, 0.05f);
        // Takes back the ignored pair of layers, so the case leaves nothing behind.
        Physics::resetLayerCollisions();
        world.destroy(w.gameObject());
        // In the Destroyed case the reference no longer names a living object and must not be
        // used.
        if (change != Destroyed) world.destroy(slab);
        driver.advanceFrames(1);
    }
}

TEST_F(ControllerFixture, BadMotionMovesNothing) {
    Walker& w = player({0, 1, 0});
    // With the Walker off, the two calls below are the only moves.
    w.setEnabled(false);
    auto* cc = w.getComponent<CharacterController>();
    Vector3 before = w.transform().position();
    EXPECT_EQ(cc->Move({std::nanf(""), 0, 0}), CollidedNone);
    EXPECT_EQ(cc->Move({std::numeric_limits<float>::infinity(), 0, 0}), CollidedNone);
    // Exact equality: a single NaN added to the position would make it fail, as NaN equals
    // nothing.
    EXPECT_EQ(w.transform().position(), before);
}

}  // namespace
