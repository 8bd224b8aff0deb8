/*
 * Tests the physics layer, which runs on Bullet, through whole worlds: ray and overlap queries,
 * trigger and collision events, the motion of rigid bodies, and how bodies and transforms keep in
 * step. The fixture's helpers build boxes and balls, a HeadlessDriver advances time, and results
 * are compared as positions or object names. ContactLog notes the start of contacts, while
 * RayProbe casts rays from within a frame. The static Physics calls act on the current world, the
 * one made last, so tests with two worlds use PhysicsWorld::of to name the one they mean.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/FrameDriver.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace engine;

namespace {

// Writes down every contact start it is told about, by the other side's name.
class ContactLog : public Component {
    ENGINE_COMPONENT(ContactLog, Component)
public:
    std::vector<std::string> triggers, collisions;
    Vector3 lastNormal{0};
    // Optional mischief on the first collision, to prove the events survive it.
    bool destroyOtherOnCollision = false;
    bool deactivateSelfOnTrigger = false;
    std::vector<std::string>* outliving = nullptr;  // a copy of `triggers` that survives this component
    void onTriggerEnter(Collider& other) override {
        // Noted before the mischief below, so the entry exists even if this object goes inactive
        // in the same call.
        triggers.push_back(other.gameObject().name());
        if (outliving) outliving->push_back(other.gameObject().name());
        if (deactivateSelfOnTrigger) gameObject().setActive(false);
    }
    void onCollisionEnter(const Collision& c) override {
        // A contact without an object shows up as "?" and fails a comparison of names instead of
        // crashing.
        collisions.push_back(c.gameObject ? c.gameObject->name() : "?");
        lastNormal = c.normal;
        // Called while contact events are being handed out; the object itself lives until the end
        // of the frame.
        if (destroyOtherOnCollision && c.gameObject) world().destroy(*c.gameObject);
    }
};

// Casts its rays from inside the frame, the way game code does.
class RayProbe : public Component {
    ENGINE_COMPONENT(RayProbe, Component)
public:
    std::vector<Vector3> origins;
    std::vector<std::string> seen;
    void onFrame() override {
        // Holds the answers of the latest frame alone, one for each origin and in the same order.
        seen.clear();
        for (const Vector3& o : origins) {
            RaycastHit hit;
            seen.push_back(Physics::raycast(o, {0, -1, 0}, 20, hit) && hit.gameObject ? hit.gameObject->name() : "");
        }
    }
};

}  // namespace

ENGINE_CLASS_TABLE(ContactLog, (void)b)
ENGINE_CLASS_TABLE(RayProbe, (void)b)

namespace {

struct PhysicsFixture : ::testing::Test {
    World world;
    HeadlessDriver driver{world};

    // The body of a destructor runs before the members are destroyed, so the world still stands
    // when its layer matrix is reset.
    ~PhysicsFixture() override { Physics::resetLayerCollisions(); }

    // pos is a place in the world even when a parent is given; the parent's own position is not
    // added to it.
    GameObject& box(const std::string& name, Vector3 pos, Vector3 size, int layer = 0, GameObject* parent = nullptr) {
        GameObject& o = world.createObject(name, parent);
        o.setLayer(layer);
        o.transform().setPosition(pos);
        o.addComponent<BoxCollider>()->size = size;
        return o;
    }
    GameObject& ball(const std::string& name, Vector3 pos, float radius = 0.5f, bool rigid = true) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(pos);
        o.addComponent<SphereCollider>()->radius = radius;
        // Passing rigid = false gives a static ball, or lets a test set up the collider before it
        // adds the body itself.
        if (rigid) o.addComponent<Rigidbody>();
        return o;
    }
    GameObject& ground() { return box("ground", {0, -0.5f, 0}, {100, 1, 100}); }
    // Name of what a ray from `origin` along `dir` hits, "" for nothing.
    std::string hitName(Vector3 origin, Vector3 dir, float range, uint32_t mask = Physics::kAllLayers) {
        RaycastHit hit;
        // An empty string means no hit; "?" means a hit whose object is missing, so the two cannot
        // be confused.
        if (!Physics::raycast(origin, dir, range, mask, hit)) return "";
        return hit.gameObject ? hit.gameObject->name() : "?";
    }
};

TEST_F(PhysicsFixture, RaysFindTheClosestHitWithinRangeAndMask) {
    // The near faces lie at z = 9.5 and 19.5. A range of 15 reaches the first box but not the
    // second, and a range of 5 reaches neither.
    box("near9", {0, 0, 10}, {2, 2, 1}, 9);
    box("far", {0, 0, 20}, {2, 2, 1}, 0);
    // Directions and ranges that are not finite must give a miss. Comparisons with NaN are false,
    // so a plain test for range <= 0 would let one through.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vector3 dir;
        float range;
        // One bit for each layer: ~(1u << 9) leaves out layer 9, and near9 with it; 0 leaves out
        // everything.
        uint32_t mask;
        std::string expected;
    } cases[] = {
        {{0, 0, 1}, 100, Physics::kAllLayers, "near9"},
        {{0, 0, 1}, 100, ~(1u << 9), "far"},
        {{0, 0, 1}, 15, ~(1u << 9), ""},
        {{0, 0, 1}, 5, Physics::kAllLayers, ""},
        {{0, 0, 7}, 100, Physics::kAllLayers, "near9"},  // length of the direction does not matter
        {{0, 0, -1}, 100, Physics::kAllLayers, ""},
        {{0, 0, 1}, 100, 0, ""},
        {{0, 0, 0}, 100, Physics::kAllLayers, ""},
        {{nan, 0, 1}, 100, Physics::kAllLayers, ""},
        {{0, 0, 1}, inf, Physics::kAllLayers, ""},
        {{0, 0, 1}, nan, Physics::kAllLayers, ""},
        {{0, 0, 1}, -100, Physics::kAllLayers, ""},
        {{0, 0, 1}, 0, Physics::kAllLayers, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hitName({0, 0, 0}, c.dir, c.range, c.mask), c.expected)
            << "dir (" << c.dir.x << ", " << c.dir.y << ", " << c.dir.z << ") range " << c.range << " mask " << c.mask;

    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
    // The normal points back towards where the ray came from.
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    EXPECT_FALSE(Physics::raycast({nan, 0, 0}, {0, 0, 1}, 100, hit));
}

TEST_F(PhysicsFixture, HitObjectIsTheRigidBodysObjectWhenThereIsOne) {
    GameObject& soldier = world.createObject("soldier");
    soldier.transform().setPosition({0, 0, 10});
    GameObject& chest = box("chest", {0, 0, 10}, {1, 1, 1}, 10, &soldier);
    GameObject& crate = box("crate", {5, 0, 10}, {1, 1, 1});

    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.gameObject.get(), &chest) << "no rigid body: the collider's own object";
    EXPECT_FALSE(hit.rigidbody);

    // The parent gets its body after the child's collider exists, and no frame runs before the
    // next ray: the collider must change over to the new body at once.
    Rigidbody* rb = soldier.addComponent<Rigidbody>();
    rb->isKinematic = true;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    // The hit still names the child's collider; only the object and the rigid body are those of
    // the parent.
    EXPECT_EQ(hit.collider.get(), chest.getComponent<Collider>());
    EXPECT_EQ(hit.gameObject.get(), &soldier);
    EXPECT_EQ(hit.rigidbody.get(), rb);
    EXPECT_EQ(hit.transform(), &soldier.transform());
    // The compound keeps each child's layer for the mask.
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}, 100, ~(1u << 10)), "");

    // The crate has no rigid body above it, so it goes on reporting itself.
    ASSERT_TRUE(Physics::raycast({5, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.gameObject.get(), &crate);
}

TEST_F(PhysicsFixture, TriggersAreInvisibleToRaysAndOverlaps) {
    box("volume", {0, 0, 5}, {4, 4, 1}).getComponent<BoxCollider>()->isTrigger = true;
    box("wall", {0, 0, 10}, {4, 4, 1});
    driver.advanceFrames(1);  // the trigger flag was set after the collider joined
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}, 100), "wall");
    // The centre lies inside the volume, so a solid box there would be found.
    auto found = Physics::overlapSphere({0, 0, 5}, 1);
    EXPECT_TRUE(found.empty());
}

TEST_F(PhysicsFixture, OverlapSphereListsTouchingCollidersInAStableOrder) {
    // The centres are at x = -5, -3, -1, 1, 3 and 5, with odd numbers on layer 9. With radius 3.5
    // the sphere reaches b1, whose near face is at -2.5, but not b0, whose near face is at -4.5.
    for (int i = 0; i < 6; ++i) box("b" + std::to_string(i), {float(i) * 2 - 5, 0, 0}, {1, 1, 1}, i % 2 ? 9 : 0);
    box("faraway", {50, 0, 0}, {1, 1, 1});
    ball("static ball", {0, 0, 2}, 0.5f, false);

    // Sorted, so comparing names checks which colliders were found and not their order. The loop
    // below compares the unsorted lists, and with them the order.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject().name());
        std::sort(out.begin(), out.end());
        return out;
    };
    auto first = Physics::overlapSphere({0, 0, 0}, 3.5f);
    EXPECT_EQ(names(first), (std::vector<std::string>{"b1", "b2", "b3", "b4", "static ball"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Physics::overlapSphere({0, 0, 0}, 3.5f), first);
    // Without layer 9, b1 and b3 drop out.
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 3.5f, ~(1u << 9))),
              (std::vector<std::string>{"b2", "b4", "static ball"}));
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, 0).empty());
    // An endless radius finds nothing rather than everything.
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, std::numeric_limits<float>::infinity()).empty());
}

// Bullet hands a contact test the points of its contact margin too, which
// grows with the query's size: a wide sphere must still end at its radius.
TEST_F(PhysicsFixture, AWideOverlapSphereEndsAtItsRadius) {
    // This box ends at x = 49.75, inside the radius. The next one begins at 50.35, only 0.35 too
    // far, where a grown margin could still reach it.
    box("inside", {49.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
    box("just outside", {0, 0, 50.6f}, {0.5f, 0.5f, 0.5f});
    // Both coordinates are below 50, so the box lies within the sphere's bounding cube; only a
    // test of the true distance can reject it.
    box("outside", {-38, 0, 38}, {0.5f, 0.5f, 0.5f});  // about 53 from the centre
    std::vector<std::string> found;
    for (Collider* c : Physics::overlapSphere({0, 0, 0}, 50)) found.push_back(c->gameObject().name());
    EXPECT_EQ(found, (std::vector<std::string>{"inside"}));
}

TEST_F(PhysicsFixture, TriggerAndCollisionEnterReachBothSidesOncePerContact) {
    ground().addComponent<ContactLog>();
    GameObject& volume = box("volume", {0, 2, 0}, {4, 1, 4});
    // The volume fills y from 1.5 to 2.5, so the ball drops right through it on its way to the
    // ground.
    volume.getComponent<BoxCollider>()->isTrigger = true;
    auto* volumeLog = volume.addComponent<ContactLog>();
    GameObject& b = ball("ball", {0, 5, 0});
    auto* ballLog = b.addComponent<ContactLog>();

    driver.advanceSeconds(3);  // falls through the volume, lands, bounces, rests
    auto* groundLog = world.find("ground")->getComponent<ContactLog>();
    // A single entry on each side: a contact that lasts over many steps must not be told again.
    EXPECT_EQ(volumeLog->triggers, (std::vector<std::string>{"ball"}));
    EXPECT_EQ(ballLog->triggers, (std::vector<std::string>{"volume"}));
    EXPECT_EQ(ballLog->collisions, (std::vector<std::string>{"ground"}));
    EXPECT_EQ(groundLog->collisions, (std::vector<std::string>{"ball"}));
    EXPECT_GT(ballLog->lastNormal.y, 0.9f) << "the normal points towards the receiver";
    EXPECT_LT(groundLog->lastNormal.y, -0.9f);
    // The rest height is the ball's radius, as the ground's top is at 0.
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);

    // Switched off and on while resting: the contact starts again.
    b.setActive(false);
    // These frames let the old contact end. Coming back then counts as a new start, and both sides
    // reach two entries.
    driver.advanceFrames(3);
    b.setActive(true);
    driver.advanceFrames(3);
    EXPECT_EQ(ballLog->collisions.size(), 2u);
    EXPECT_EQ(groundLog->collisions.size(), 2u);
}

// A body at rest goes to sleep; static things put next to it, moved onto it
// or made where it lies are still met, and it stays where it lies.
TEST_F(PhysicsFixture, ABodyAsleepStillMeetsStaticsMovedOrMadeAtIt) {
    ground();
    // Placed with its lower face exactly on the ground, so it has no distance to fall and can
    // settle soon.
    GameObject& crate = box("crate", {0, 0.5f, 0}, {1, 1, 1});
    auto* rb = crate.addComponent<Rigidbody>();
    auto* log = crate.addComponent<ContactLog>();
    driver.advanceSeconds(4);
    // Asks Bullet's own object, because the state of sleep is what the rest of the test depends
    // on.
    const btCollisionObject* body = PhysicsWorld::of(world).objectOf(*rb);
    ASSERT_NE(body, nullptr);
    ASSERT_FALSE(body->isActive()) << "at rest long enough to sleep";
    const Vector3 resting = crate.transform().position();
    ASSERT_EQ(log->collisions, (std::vector<std::string>{"ground"}));

    GameObject& zone = box("zone", {20, 0.5f, 0}, {2, 2, 2});
    zone.getComponent<BoxCollider>()->isTrigger = true;
    // The lid's lower face will be at y = 0.99 once it is moved over, 0.01 inside the crate's top,
    // so the two really touch.
    GameObject& lid = box("lid", {-20, 1.49f, 0}, {1, 1, 1});
    // Shows that nothing is reported while zone and lid are still far off.
    driver.advanceSeconds(0.5);
    EXPECT_TRUE(log->triggers.empty());
    // The pauses between the three changes fix the order in which the events must arrive.
    zone.transform().setPosition({0, 0.5f, 0});
    driver.advanceSeconds(0.2);
    lid.transform().setPosition({0, 1.49f, 0});
    driver.advanceSeconds(0.2);
    // This one is made in place instead of being moved there: it spans x from 0.1 to 0.3, wholly
    // inside the sleeping crate.
    box("dropped in", {0.2f, 0.5f, 0}, {0.2f, 0.2f, 0.2f}).getComponent<BoxCollider>()->isTrigger = true;
    driver.advanceSeconds(0.2);

    EXPECT_EQ(log->triggers, (std::vector<std::string>{"zone", "dropped in"}));
    EXPECT_EQ(log->collisions, (std::vector<std::string>{"ground", "lid"}));
    EXPECT_EQ(hitName({0, 5, 0}, {0, -1, 0}, 10), "lid") << "rays meet it where it was moved to";
    // Exact equality: the lid cuts slightly into the crate, and yet must not push it.
    EXPECT_EQ(crate.transform().position(), resting);
}

TEST_F(PhysicsFixture, KinematicBodiesRaiseTriggerEventsWithStaticTriggersButStaticsDoNot) {
    // An alert volume and a scripted soldier's bone walking into it; a crate
    // standing in it from the start has no rigid body and raises nothing.
    GameObject& volume = box("alert", {5, 1, 0}, {2, 2, 2});
    volume.getComponent<BoxCollider>()->isTrigger = true;
    auto* volumeLog = volume.addComponent<ContactLog>();
    // Static against static: it overlaps the volume from the start and must stay silent through
    // the first five frames.
    box("crate", {5, 1, 0}, {0.5f, 0.5f, 0.5f});
    GameObject& bone = ball("bone", {0, 1, 0});
    bone.getComponent<Rigidbody>()->isKinematic = true;
    bone.setLayer(10);
    auto* boneLog = bone.addComponent<ContactLog>();
    driver.advanceFrames(5);
    EXPECT_TRUE(volumeLog->triggers.empty());
    for (int i = 1; i <= 50; ++i) {
        // Steps of 0.1 bring the bone from x = 0 to 5. With radius 0.5 it touches the volume's
        // face at x = 4 when i is about 35, and the steps after that must add no second event.
        bone.transform().setPosition({i * 0.1f, 1, 0});
        driver.advanceFrames(1);
    }
    EXPECT_EQ(volumeLog->triggers, (std::vector<std::string>{"bone"}));
    EXPECT_EQ(boneLog->triggers, (std::vector<std::string>{"alert"}));
    EXPECT_TRUE(boneLog->collisions.empty()) << "kinematic against static: no collision";
}

TEST_F(PhysicsFixture, AFlyingBodyWithOnlyATriggerMeetsWhatItFliesInto) {
    // The kill camera's bullet: a rigid body whose one collider is a trigger.
    GameObject& bullet = ball("bullet", {0, 1, 0}, 0.2f, false);
    // The trigger flag is set before the rigid body is added, so the body never has a solid
    // collider.
    bullet.getComponent<SphereCollider>()->isTrigger = true;
    auto* rb = bullet.addComponent<Rigidbody>();
    rb->useGravity = false;
    rb->isKinematic = true;
    auto* bulletLog = bullet.addComponent<ContactLog>();
    GameObject& head = ball("head", {0, 1, 10}, 0.3f);
    head.getComponent<Rigidbody>()->isKinematic = true;
    head.setTag("Head");
    driver.advanceFrames(3);
    // Kinematic and without gravity, the bullet waits exactly where it was put.
    EXPECT_EQ(bullet.transform().position(), Vector3(0, 1, 0));

    rb->isKinematic = false;
    // Stops at the first trigger. The surfaces are 10 - 0.2 - 0.3 = 9.5 apart, about half a second
    // at speed 20, so 60 frames leave plenty of room.
    for (int i = 0; i < 60 && bulletLog->triggers.empty(); ++i) {
        // Set again in each round, which holds the speed at 20 until the hit.
        rb->setVelocity({0, 0, 20});
        driver.advanceFrames(1);
    }
    EXPECT_EQ(bulletLog->triggers, (std::vector<std::string>{"head"}));
    // It must have flown there: the head begins at z = 9.7 and the bullet's radius is 0.2, so they
    // first touch near 9.5.
    EXPECT_GT(bullet.transform().position().z, 9);
    EXPECT_NEAR(bullet.transform().position().y, 1, 1e-3f) << "no gravity";
    rb->isKinematic = true;  // it stops where it arrived
    Vector3 stop = bullet.transform().position();
    driver.advanceFrames(10);
    EXPECT_EQ(bullet.transform().position(), stop);
}

TEST_F(PhysicsFixture, DestroyingOrDeactivatingInsideAnEventIsSafe) {
    // The ground also lies below the volume at x = 3, so it destroys the intruder as well as the
    // balls.
    ground().addComponent<ContactLog>()->destroyOtherOnCollision = true;
    GameObject& volume = box("volume", {3, 1, 0}, {1, 1, 1});
    volume.getComponent<BoxCollider>()->isTrigger = true;
    volume.addComponent<ContactLog>()->deactivateSelfOnTrigger = true;
    // Refs, because the balls will be gone when they are checked; they then read as false instead
    // of dangling.
    std::vector<Ref<GameObject>> balls;
    // Stacked at heights 1 to 5, so the balls reach the ground at different times and are
    // destroyed over several steps.
    for (int i = 0; i < 5; ++i) balls.push_back(ball("ball" + std::to_string(i), {float(i) * 0.2f - 0.4f, 1 + float(i), 0}));
    std::vector<std::string> intruderTriggers;
    Ref<GameObject> intruder = ball("intruder", {3, 3, 0});
    // The intruder's own log dies with it, so its events are also copied into a vector owned by
    // the test.
    intruder->addComponent<ContactLog>()->outliving = &intruderTriggers;

    driver.advanceSeconds(3);
    for (auto& r : balls) EXPECT_FALSE(r) << "each ball was destroyed by the ground on contact";
    EXPECT_FALSE(volume.activeInHierarchy());
    // The volume switched itself off in its own callback; the intruder still heard of it.
    EXPECT_EQ(intruderTriggers, (std::vector<std::string>{"volume"}));
    EXPECT_FALSE(intruder) << "and the ground destroyed it once it landed";
    // Goes on for a few frames with everything destroyed, so that something left over from a dead
    // body would get used here.
    driver.advanceFrames(5);
}

TEST_F(PhysicsFixture, KinematicBodiesFollowTheirTransformAndCanBeReleased) {
    ground();
    GameObject& bone = ball("bone", {0, 3, 0});
    auto* rb = bone.getComponent<Rigidbody>();
    // Set before the first frame, so the body never gets a step in which it could fall.
    rb->isKinematic = true;
    driver.advanceSeconds(1);
    EXPECT_FLOAT_EQ(bone.transform().position().y, 3) << "kinematic: gravity does not move it";

    // The transform is written directly; the ray below proves that the body behind it followed.
    bone.transform().setPosition({2, 3, 0});
    driver.advanceFrames(2);
    EXPECT_EQ(hitName({2, 10, 0}, {0, -1, 0}, 20), "bone") << "the body went where the transform went";

    rb->isKinematic = false;  // the rag-doll is released
    driver.advanceSeconds(2);
    // After its release it falls from 3 to its radius, still at the x to which the transform had
    // taken it.
    EXPECT_NEAR(bone.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(bone.transform().position().x, 2, 0.05f);

    rb->isKinematic = true;
    rb->setVelocity({5, 0, 0});  // ignored while kinematic
    Vector3 held = bone.transform().position();
    driver.advanceSeconds(1);
    // Exact equality after a whole second: a speed of 5 that had been kept would have moved it 5
    // units.
    EXPECT_EQ(bone.transform().position(), held);
}

TEST_F(PhysicsFixture, ForcesAndImpulsesChangeVelocityByTheirMode) {
    // Without gravity, the push is the only thing that changes a velocity.
    Physics::setGravity({0, 0, 0});
    struct Case {
        ForceMode mode;
        float mass;
        Vector3 push;
        // Impulse divides by the mass, 10 / 2 = 5, while VelocityChange ignores it and gives 3.
        // The two modes that act over time are worked out beside their rows.
        float expectedVx;  // after one physics step
    } cases[] = {
        {ForceMode::Impulse, 2, {10, 0, 0}, 5},
        {ForceMode::VelocityChange, 2, {3, 0, 0}, 3},
        {ForceMode::Force, 2, {100, 0, 0}, 1},       // 100 / 2 × 0.02
        {ForceMode::Acceleration, 2, {50, 0, 0}, 1},  // 50 × 0.02
    };
    int i = 0;
    for (const Case& c : cases) {
        // Ten units apart, so the balls of different cases never touch.
        GameObject& o = ball("b" + std::to_string(i), {float(i) * 10, 0, 0});
        ++i;
        auto* rb = o.getComponent<Rigidbody>();
        rb->mass = c.mass;
        driver.advanceFrames(2);
        rb->addForce(c.push, c.mode);
        driver.advanceFrames(2);  // one step at 1/60 s frames
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-3f) << "mode " << int(c.mode);
    }

    GameObject& turned = ball("turned", {0, 0, 50});
    turned.transform().setEulerAngles({0, 90, 0});
    auto* rb = turned.getComponent<Rigidbody>();
    driver.advanceFrames(2);
    rb->addRelativeForce({2, 0, 0}, ForceMode::VelocityChange);
    // Turned by 90 degrees, the object's right is the world's -Z, so the push of 2 along its own x
    // must appear as z = -2 and not as x = 2.
    Vector3 expected = turned.transform().right() * 2.0f;
    // Read with no frame in between: this mode changes the velocity within the call.
    EXPECT_NEAR(rb->velocity().x, expected.x, 1e-3f);
    EXPECT_NEAR(rb->velocity().z, expected.z, 1e-3f);
    rb->addTorque({0, 1, 0}, ForceMode::Impulse);
    EXPECT_GT(rb->angularVelocity().y, 1);
    rb->setVelocity({0, 0, 0});
    rb->setAngularVelocity({0, 0, 0});
    // Clears what the earlier pushes left, so the bad push below is compared with an exact zero.
    EXPECT_EQ(rb->velocity(), Vector3(0));
    rb->addForce({std::nanf(""), 0, 0}, ForceMode::Impulse);
    EXPECT_EQ(rb->velocity(), Vector3(0)) << "a bad push is ignored";
}

TEST_F(PhysicsFixture, NestedDynamicBodiesEachFollowTheirOwnBody) {
    // A rag-doll's bones are nested; the child's body was made first here.
    GameObject& hips = world.createObject("hips");
    hips.transform().setPosition({0, 5, 0});
    GameObject& leg = world.createObject("leg", &hips);
    // A place in the world, not an offset from the hips: both start at y = 5, three units apart.
    leg.transform().setPosition({3, 5, 0});
    leg.addComponent<SphereCollider>();
    leg.addComponent<Rigidbody>();
    hips.addComponent<SphereCollider>();
    hips.addComponent<Rigidbody>();
    driver.advanceSeconds(0.5);  // free fall, nothing touches
    EXPECT_LT(hips.transform().position().y, 4);
    // If the parent's fall also carried the child, the leg would sink twice as far as the hips.
    EXPECT_NEAR(leg.transform().position().y, hips.transform().position().y, 1e-3f);
    EXPECT_NEAR(leg.transform().position().x, 3, 1e-3f);
}

TEST_F(PhysicsFixture, DeactivatedObjectsLeaveTheWorldAndComeBackWhereTheirTransformIs) {
    GameObject& crate = box("crate", {0, 0, 10}, {2, 2, 2});
    // No frame has run since the box was made: a query must already see it.
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}, 100), "crate");
    crate.setActive(false);
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}, 100), "");
    // Moved while it is out of the physics world. On its return the near face is at 30 - 1 = 29,
    // so the old pose must not be used again.
    crate.transform().setPosition({0, 0, 30});
    crate.setActive(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 29, 1e-3f);

    // Switching off the collider alone does the same as deactivating the object, this time through
    // the component.
    crate.getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}, 100), "");
    crate.getComponent<BoxCollider>()->setEnabled(true);
    world.destroy(crate);
    driver.advanceFrames(1);
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}, 100), "");
    // Counts bodies as well as casting a ray, since a body left behind could also be one that rays
    // do not meet.
    EXPECT_EQ(PhysicsWorld::of(world).bodyCount(), 0u);
}

TEST_F(PhysicsFixture, ARigidBodyAddedLaterTakesOverItsChildCollidersAndFalls) {
    ground();
    GameObject& heli = world.createObject("Chopper");
    heli.transform().setPosition({0, 10, 0});
    box("hull", {0, 10, 0}, {2, 1, 4}, 10, &heli);
    box("tail", {0, 10, -3}, {0.5f, 0.5f, 2}, 10, &heli);
    // Without a rigid body the hull is static and stays in the air, and the ray names the hull
    // itself.
    driver.advanceSeconds(0.5);
    EXPECT_EQ(hitName({0, 20, 0}, {0, -1, 0}, 30), "hull");

    // Hull and tail exist already and must become parts of this new body; otherwise it would fall
    // without them or not carry them to the ground.
    heli.addComponent<Rigidbody>()->mass = 5;
    driver.advanceSeconds(3);
    EXPECT_LT(heli.transform().position().y, 2) << "the wreck falls";
    // Staying above 0 shows that the child colliders hold it up on the ground.
    EXPECT_GT(heli.transform().position().y, 0);
    RaycastHit hit;
    // Aimed from above the wreck's present position, since it may have shifted as it came down.
    ASSERT_TRUE(Physics::raycast(heli.transform().position() + Vector3(0, 10, 0), {0, -1, 0}, 30, hit));
    EXPECT_EQ(hit.gameObject.get(), &heli);
}

TEST_F(PhysicsFixture, LayerMatrixLetsIgnoredLayersPassThrough) {
    box("floor10", {0, -0.5f, 0}, {20, 1, 20}, 10);
    GameObject& a = ball("ghost", {-2, 3, 0});
    a.setLayer(8);
    GameObject& b = ball("solid", {2, 3, 0});
    b.setLayer(9);
    // Set before the first step, so neither ball has touched the floor yet. The check below asks
    // with the layers swapped, as the pair has no order.
    Physics::ignoreLayerCollision(8, 10);
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(10, 8));
    EXPECT_FALSE(Physics::getIgnoreLayerCollision(9, 10));
    driver.advanceSeconds(2);
    // Two seconds of falling from height 3 end far below the floor, while the ball on layer 9
    // rests on it.
    EXPECT_LT(a.transform().position().y, -2);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);
    // Rays go by their own mask, not by the matrix.
    EXPECT_EQ(hitName({0, 5, 0}, {0, -1, 0}, 10), "floor10");
}

TEST_F(PhysicsFixture, StaticMeshIsGroundForBodiesAndRays) {
    GameObject& terrain = world.createObject("terrain");
    auto* mesh = terrain.addComponent<MeshCollider>();
    // Two triangles that share the edge from corner 0 to corner 2 make a flat square of 20 by 20
    // at y = 0. Both are wound the same way, so they face the same side.
    mesh->setMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
    GameObject& b = ball("ball", {1, 3, 1});
    driver.advanceSeconds(2);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(hitName({-5, 5, -5}, {0, -1, 0}, 10), "terrain");

    // A broken mesh collides with nothing, with an error line, and breaks nothing else.
    GameObject& broken = world.createObject("broken");
    // Indices 1 and 2 point past the only vertex there is.
    broken.addComponent<MeshCollider>()->setMesh({{0, 0, 0}}, {0, 1, 2});
    // The terrain must still answer once the broken mesh has been added.
    EXPECT_EQ(hitName({-5, 5, -5}, {0, -1, 0}, 10), "terrain");
}

TEST_F(PhysicsFixture, WorldTearsDownWithBodiesInIt) {
    // A world of its own, destroyed while full: colliders leave a physics world that still stands.
    auto other = std::make_unique<World>();
    HeadlessDriver d(*other);
    // Balls two units apart, all with rigid bodies, so the world goes down with moving bodies in
    // it.
    for (int i = 0; i < 5; ++i) {
        GameObject& o = other->createObject("b" + std::to_string(i));
        o.transform().setPosition({0, float(i) * 2, 0});
        o.addComponent<SphereCollider>();
        o.addComponent<Rigidbody>();
    }
    d.advanceFrames(10);
    // Makes sure there is a physics world to tear down; without one the reset below would prove
    // nothing.
    EXPECT_NE(PhysicsWorld::find(*other), nullptr);
    other.reset();
    // The fixture's world is current again and its physics unharmed.
    box("after", {0, 0, 5}, {1, 1, 1});
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}, 10), "after");
}

TEST_F(PhysicsFixture, ATransformGoneToNaNLeavesItsBodyWhereItWasAndAliveAfterwards) {
    ground();
    GameObject& b = ball("ball", {0, 3, 0});
    GameObject& wall = box("wall", {5, 1, 0}, {1, 1, 1});
    driver.advanceFrames(3);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The two bad transforms take different ways: the dynamic ball's is overwritten from its body,
    // while the static wall's is not taken over, so its body keeps the last finite place.
    b.transform().setPosition({nan, 0, 0});
    wall.transform().setPosition({inf, 1, 0});
    driver.advanceFrames(5);
    EXPECT_TRUE(math::isFinite(b.transform().position())) << "the falling body wrote its own place back";
    EXPECT_EQ(hitName({5, 10, 0}, {0, -1, 0}, 20), "wall") << "the static box stays where it was";

    // Once the transforms are places again, both bodies take part as before.
    b.transform().setPosition({0, 3, 0});
    // Moved to the other side, so the rays can tell a body that follows again from one stuck at x
    // = 5.
    wall.transform().setPosition({-5, 1, 0});
    driver.advanceSeconds(2);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f) << "the ball still falls and lands";
    EXPECT_EQ(hitName({-5, 10, 0}, {0, -1, 0}, 20), "wall");
    // Only the ground is left at the wall's former place.
    EXPECT_EQ(hitName({5, 10, 0}, {0, -1, 0}, 20), "ground");
}

TEST_F(PhysicsFixture, TheTriggerFlagOfARigidBodysColliderCanBeSwitchedAtRunTime) {
    ground();
    GameObject& b = ball("ball", {0, 3, 0});
    driver.advanceSeconds(2);
    ASSERT_EQ(hitName({0, 10, 0}, {0, -1, 0}, 20), "ball");
    // Switched on a collider that is already part of a resting body; nothing is removed or added
    // by hand.
    b.getComponent<SphereCollider>()->isTrigger = true;
    driver.advanceFrames(30);
    EXPECT_EQ(hitName({0, 10, 0}, {0, -1, 0}, 20), "ground") << "rays pass through a trigger";
    // At rest its centre was at 0.5, so anything below 0.4 means that the ground no longer carries
    // it.
    EXPECT_LT(b.transform().position().y, 0.4f) << "with no solid collider left it sinks through the ground";

    // A trigger made solid becomes part of its rigid body and carries it.
    GameObject& crate = world.createObject("crate");
    crate.transform().setPosition({3, 3, 0});
    auto* box = crate.addComponent<BoxCollider>();
    box->isTrigger = true;
    auto* rb = crate.addComponent<Rigidbody>();
    // Without gravity it hovers at y = 3 while it has no solid collider to land on.
    rb->useGravity = false;
    driver.advanceFrames(3);
    EXPECT_EQ(hitName({3, 10, 0}, {0, -1, 0}, 20), "ground");
    // Landing at 0.5, half the box's height, needs both changes: gravity to fall, and a solid
    // collider that has joined the body.
    box->isTrigger = false;
    rb->useGravity = true;
    driver.advanceSeconds(2);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "it lands on the ground";
    EXPECT_EQ(hitName({3, 10, 0}, {0, -1, 0}, 20), "crate");
}

TEST_F(PhysicsFixture, HitBoxesBelowARigidBodyAreWhereTheirBonesAreNow) {
    // A soldier's body holds the hit box of a head that animation moves and turns.
    GameObject& soldier = world.createObject("soldier");
    // The body belongs to the soldier and the collider to the child, so hits on the head report
    // "soldier".
    soldier.addComponent<Rigidbody>()->isKinematic = true;
    GameObject& head = box("head", {0, 1, 0}, {0.5f, 0.5f, 0.5f}, 0, &soldier);
    driver.advanceFrames(2);
    ASSERT_EQ(hitName({-5, 1, 0}, {1, 0, 0}, 20), "soldier");

    // Only the bone moves; the soldier's own transform is unchanged, so watching that one alone
    // would miss it.
    head.transform().setLocalPosition({0, 3, 0});
    driver.advanceFrames(1);
    EXPECT_EQ(hitName({-5, 3, 0}, {1, 0, 0}, 20), "soldier");
    EXPECT_EQ(hitName({-5, 1, 0}, {1, 0, 0}, 20), "") << "nothing is left where the head was";

    head.transform().setLocalRotation(math::euler(0, 45, 0));
    driver.advanceFrames(1);
    // Half the width is 0.25, so a ray at x = -0.3 misses the unturned box; turned by 45 degrees,
    // its corner reaches out to about 0.35.
    EXPECT_EQ(hitName({-0.3f, 10, 0}, {0, -1, 0}, 20), "soldier") << "a turned box reaches further out";
}

// Moves something before each frame and lets a probe cast rays inside that frame: the new place
// must be hit and the old one empty, whether or not a physics step ran. It does not use the
// fixture, because each case needs a fresh world of its own. The four cases differ in how the
// moved transform relates to the collider: the same object, a kinematic body, a parent, or the
// parent of a body.
TEST(PhysicsSync, WhatCodeMovedBetweenFramesIsWhereTheNextFramesRaysLook) {
    auto solid = [](World& w, const char* name, GameObject* parent) -> GameObject& {
        GameObject& o = w.createObject(name, parent);
        o.transform().setPosition({0, 1, 0});
        o.addComponent<BoxCollider>();
        return o;
    };
    // Each case makes its mover and names what the ray must meet.
    struct Case {
        // make builds the scene and returns the transform to move, which may lie above the object
        // that the ray reports in hit.
        const char* name;
        std::function<Transform&(World&)> make;
        const char* hit;
    };
    const std::vector<Case> cases = {
        {"a static box", [&](World& w) -> Transform& { return solid(w, "crate", nullptr).transform(); }, "crate"},
        {"a kinematic body",
         [&](World& w) -> Transform& {
             GameObject& o = solid(w, "lift", nullptr);
             o.addComponent<Rigidbody>()->isKinematic = true;
             return o.transform();
         },
         "lift"},
        {"the parent of a box",
         [&](World& w) -> Transform& {
             GameObject& holder = w.createObject("holder");
             solid(w, "held", &holder);
             return holder.transform();
         },
         "held"},
        {"the parent of a soldier's body",
         [&](World& w) -> Transform& {
             GameObject& squad = w.createObject("squad");
             GameObject& soldier = w.createObject("soldier", &squad);
             soldier.addComponent<Rigidbody>()->isKinematic = true;
             // The collider is on the head, two levels below the moved transform, but the hit
             // names the soldier, who has the body.
             solid(w, "head", &soldier);
             return squad.transform();
         },
         "soldier"},
    };
    for (const Case& c : cases) {
        World w;
        HeadlessDriver driver(w);
        Transform& mover = c.make(w);
        auto* probe = w.createObject("probe").addComponent<RayProbe>();
        // Lets the scene settle, with the probe's origins still empty, before anything is moved.
        driver.advanceFrames(2);
        // Frames with and without a physics step (three frames to two steps).
        for (int i = 1; i <= 6; ++i) {
            float x = float(i) * 3;
            mover.setPosition(mover.position() + Vector3(3, 0, 0));
            // The first ray looks at the new place, x = 3i, and the second at the place left
            // behind; in round 2 these are 6 and 3.
            probe->origins = {{x, 10, 0}, {x - 3, 10, 0}};
            driver.advanceFrames(1);
            // Shows that the probe ran in this frame's world before its answers are read; both
            // indices below need it.
            ASSERT_EQ(probe->seen.size(), 2u);
            EXPECT_EQ(probe->seen[0], c.hit) << c.name << ", frame " << i;
            EXPECT_EQ(probe->seen[1], "") << c.name << ", frame " << i << ": the old place is empty";
        }
    }
}

TEST_F(PhysicsFixture, AnUnmovedBodyIsNotReadAgainAndAMovedOneIsReadOnce) {
    ground();
    GameObject& crate = box("crate", {5, 0.5f, 0}, {1, 1, 1});
    GameObject& holder = world.createObject("holder");
    box("held", {-5, 0.5f, 0}, {1, 1, 1}, 0, &holder);
    GameObject& soldier = world.createObject("soldier");
    soldier.transform().setPosition({0, 0, 5});
    soldier.addComponent<Rigidbody>()->isKinematic = true;
    GameObject& head = box("head", {0, 1.6f, 5}, {0.3f, 0.3f, 0.3f}, 0, &soldier);
    // The one dynamic body here. It has to be asleep before the counting starts, so that the zero
    // counts cover a body at rest as well.
    GameObject& casing = ball("casing", {0, 2, -5}, 0.1f);
    driver.advanceSeconds(5);
    ASSERT_FALSE(casing.getComponent<Rigidbody>()->isAwake()) << "the casing came to rest and sleeps";

    PhysicsWorld& physics = PhysicsWorld::of(world);
    // The counter runs on from the start of the world, so the difference is what these frames
    // alone added.
    auto readsOver = [&](int frames) {
        uint64_t before = physics.posesTaken();
        driver.advanceFrames(frames);
        return physics.posesTaken() - before;
    };
    EXPECT_EQ(readsOver(10), 0u) << "nothing moved";

    struct Case {
        const char* name;
        std::function<void()> move;
    };
    // The moves act on one shared scene and add up: the head's new height and the soldier's step
    // to x = 1 both show in the rays at the end.
    const std::vector<Case> cases = {
        {"a static box", [&] { crate.transform().translate({0, 0, 1}); }},
        {"the parent of a box", [&] { holder.transform().translate({0, 0, 1}); }},
        {"a hit box on a bone", [&] { head.transform().setLocalPosition({0, 1.5f, 0}); }},
        {"a kinematic body", [&] { soldier.transform().translate({1, 0, 0}); }},
    };
    for (const Case& c : cases) {
        c.move();
        // Zero would mean the move was missed. The soldier's case also expects one, although its
        // hit box moves along with it.
        EXPECT_EQ(readsOver(1), 1u) << c.name << ": read once, in the frame after it moved";
        EXPECT_EQ(readsOver(5), 0u) << c.name << ": and not again";
    }
    EXPECT_EQ(hitName({0, 10, 0}, {0, -1, 0}, 20), "ground");
    EXPECT_EQ(hitName({1, 10, 5}, {0, -1, 0}, 20), "soldier") << "the head went with both of its moves";
    // Nothing may be left at the place where the head was before its soldier moved.
    EXPECT_EQ(hitName({0, 10, 5}, {0, -1, 0}, 20), "ground");
}

TEST_F(PhysicsFixture, EachWorldHasItsOwnLayerMatrix) {
    // Builds the same floor and falling ball in whichever world it is given, and returns the
    // ball's height after two seconds: about 0.5 if the floor holds it, far below zero if not.
    auto fall = [](World& w, bool ignore) {
        HeadlessDriver d(w);
        GameObject& floor = w.createObject("floor");
        floor.setLayer(10);
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<BoxCollider>()->size = {20, 1, 20};
        GameObject& ghost = w.createObject("ghost");
        ghost.setLayer(8);
        ghost.transform().setPosition({0, 3, 0});
        ghost.addComponent<SphereCollider>();
        ghost.addComponent<Rigidbody>();
        // Names the world directly, because the static Physics call would change the current one.
        if (ignore) PhysicsWorld::of(w).ignoreLayerCollision(8, 10);
        d.advanceSeconds(2);
        return ghost.transform().position().y;
    };
    World other;  // the current world from here on
    Physics::ignoreLayerCollision(3, 4);
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(3, 4));
    EXPECT_TRUE(PhysicsWorld::of(other).getIgnoreLayerCollision(4, 3));
    EXPECT_FALSE(PhysicsWorld::of(world).getIgnoreLayerCollision(3, 4)) << "set on the current world only";

    // Runs the older world while the other is current, so its steps must go by its own matrix.
    EXPECT_LT(fall(world, true), -2) << "this world lets layer 8 through its floor";
    EXPECT_TRUE(PhysicsWorld::of(world).getIgnoreLayerCollision(8, 10));
    EXPECT_FALSE(PhysicsWorld::of(other).getIgnoreLayerCollision(8, 10));
    EXPECT_NEAR(fall(other, false), 0.5f, 0.05f) << "the other world's floor still holds it";
    // Only bit 4 is missing from layer 3's mask; the pair 8 and 10, set on the first world, has
    // not come across.
    EXPECT_EQ(PhysicsWorld::of(other).layerCollisionMask(3), Physics::kAllLayers & ~(1u << 4)) << "only what it was told";
}

}  // namespace
