/*
 * Pins down the life cycle of objects and components: when creation, enabling, first run,
 * disabling and destruction happen relative to a frame, and how transforms and lookups follow the
 * hierarchy. Recorder components write "label.event" strings into a shared Journal, so comparing
 * whole journals checks order as well as number. A HeadlessDriver steps the world by frames or
 * seconds, but some callbacks run directly inside calls such as setActive, with no frame in
 * between.
 */
#include <gtest/gtest.h>

#include "platform/core/FrameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "support/Recorder.h"

using namespace engine;
using testsupport::addRecorder;
using testsupport::Journal;
using testsupport::Recorder;

namespace {

struct ObjectModel : ::testing::Test {
    Journal journal;  // outlives the world: its teardown still journals
    World world;
    // Declared after the world it refers to, so it is built later and destroyed earlier.
    HeadlessDriver driver{world};
};

// Makes new objects, destroys and deactivates others, from inside its frame.
class Meddler : public Component {
    ENGINE_COMPONENT(Meddler, Component)
public:
    // Refs rather than pointers: they turn empty when the target is gone, which ends the repeated
    // destroy in onFrame.
    Ref<GameObject> victim, sleeper;
    Journal* journal = nullptr;
    int spawned = 0;
    void onFrame() override {
        // One spawn in each of the first three frames, none after that.
        if (spawned < 3) {
            ++spawned;
            addRecorder(world().createObject("spawn"), *journal, "spawn" + std::to_string(spawned));
        }
        if (victim) world().destroy(*victim);
        if (sleeper) sleeper->setActive(false);
    }
};

}  // namespace

ENGINE_CLASS_TABLE(Meddler, (void)b)

TEST_F(ObjectModel, SceneLoadCreatesAndEnablesEverythingBeforeAnyFirstRun) {
    // The lambda runs when the scene is switched in, not here, so the journal stays empty until a
    // frame has ended.
    SceneManager::registerScene("OrderScene", 40, [this](World& w) {
        GameObject& a = w.createObject("A");
        addRecorder(a, journal, "A");
        addRecorder(w.createObject("B", &a), journal, "B");
        addRecorder(w.createObject("C"), journal, "C");
    });
    world.scenes().load("OrderScene");
    EXPECT_TRUE(journal.empty()) << "the switch waits for the end of the frame";
    driver.advanceFrames(1);
    // The first frame makes the switch at its end, too late for the new objects to run in it.
    // Their first run comes in the second frame, which is why B has counted one frame after two
    // were advanced.
    EXPECT_EQ(journal, (Journal{"A.create", "A.enable", "B.create", "B.enable", "C.create", "C.enable"}));
    driver.advanceFrames(1);
    EXPECT_EQ(journal, (Journal{"A.create", "A.enable", "B.create", "B.enable", "C.create", "C.enable", "A.first",
                                "B.first", "C.first"}));
    EXPECT_EQ(world.find("B")->getComponent<Recorder>()->frames, 1);
}

TEST_F(ObjectModel, CreationWaitsUntilTheObjectIsFirstActive) {
    GameObject& parent = world.createObject("parent");
    // Switched off before the child exists, so the recorder lands on an object that has never been
    // active and its creation is held back.
    parent.setActive(false);
    GameObject& child = world.createObject("child", &parent);
    Recorder* r = addRecorder(child, journal, "r");
    driver.advanceFrames(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag stays on; activeInHierarchy is false because of the parent alone.
    EXPECT_TRUE(child.activeSelf());

    parent.setActive(true);
    // Both callbacks ran inside setActive; no frame was needed.
    EXPECT_EQ(journal, (Journal{"r.create", "r.enable"}));
    driver.advanceFrames(1);
    EXPECT_EQ(journal.back(), "r.first");
    EXPECT_EQ(r->frames, 1);

    parent.setActive(false);
    driver.advanceFrames(3);
    parent.setActive(true);
    driver.advanceFrames(1);
    // Created and first run happen once in a lifetime; enable/disable every time.
    EXPECT_EQ(journal, (Journal{"r.create", "r.enable", "r.first", "r.disable", "r.enable"}));
    // One frame after the first activation and one after the second; the three inactive frames add
    // nothing.
    EXPECT_EQ(r->frames, 2);
}

TEST_F(ObjectModel, DisabledComponentIsCreatedButNotRunUntilEnabled) {
    GameObject& o = world.createObject("o");
    // Built by hand so that it is disabled before it is attached; attached while enabled, it could
    // have had its enable callback already.
    auto owned = std::make_unique<Recorder>();
    owned->journal = &journal;
    owned->label = "r";
    owned->setEnabled(false);
    auto* r = static_cast<Recorder*>(o.addComponent(std::move(owned)));
    driver.advanceFrames(2);
    // Creation asks for an active object only; enabling and running ask for an enabled component
    // too.
    EXPECT_EQ(journal, (Journal{"r.create"}));
    EXPECT_EQ(r->frames, 0);
    r->setEnabled(true);
    driver.advanceFrames(1);
    EXPECT_EQ(journal, (Journal{"r.create", "r.enable", "r.first"}));
    EXPECT_EQ(r->frames, 1);
}

TEST_F(ObjectModel, DestroyTakesEffectAtTheEndOfTheFrameAndEmptiesReferences) {
    GameObject& parent = world.createObject("parent");
    GameObject& child = world.createObject("child", &parent);
    Recorder* pr = addRecorder(parent, journal, "p");
    addRecorder(child, journal, "c");
    driver.advanceFrames(1);
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Recorder> recorderRef(pr);
    // Drops the create, enable and first entries, leaving the later comparison with the teardown
    // alone.
    journal.clear();

    world.destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    // The component counts as inactive as soon as destroy is called, although the references still
    // hold.
    EXPECT_FALSE(pr->isActiveAndEnabled());
    driver.advanceFrames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    // The whole tree is disabled before any of it is destroyed, parent before child in both
    // rounds.
    EXPECT_EQ(journal, (Journal{"p.disable", "c.disable", "p.destroy", "c.destroy"}));

    // A reused slot never brings an old reference back.
    for (int i = 0; i < 10; ++i) world.createObject("fresh");
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(world.find("parent"), nullptr);
}

TEST_F(ObjectModel, DelayedDestroyFollowsTheScaledClock) {
    GameObject& o = world.createObject("o");
    Ref<GameObject> ref(o);
    // Scaled time reaches 0.45 s, then two seconds at scale 0 add nothing, then 0.1 s makes 0.55
    // and passes the 0.5 limit. A clock that ignored the scale would have passed it during the
    // pause.
    world.destroy(o, 0.5);
    driver.advanceSeconds(0.45);
    EXPECT_TRUE(ref);
    world.setTimeScale(0);
    driver.advanceSeconds(2);
    EXPECT_TRUE(ref);
    world.setTimeScale(1);
    driver.advanceSeconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectModel, DestroyingOneComponentLeavesTheObject) {
    GameObject& o = world.createObject("o");
    Recorder* a = addRecorder(o, journal, "a");
    addRecorder(o, journal, "b");
    driver.advanceFrames(1);
    world.destroy(*a);
    driver.advanceFrames(1);
    EXPECT_EQ(o.getComponents<Recorder>().size(), 1u);
    EXPECT_EQ(o.getComponent<Recorder>()->label, "b");
}

TEST_F(ObjectModel, CallbacksMayAddDestroyAndDeactivateObjects) {
    GameObject& host = world.createObject("host");
    GameObject& victim = world.createObject("victim");
    GameObject& sleeper = world.createObject("sleeper");
    Recorder* sleepy = addRecorder(sleeper, journal, "sleeper");
    auto* m = host.addComponent<Meddler>();
    m->journal = &journal;
    m->victim = &victim;
    m->sleeper = &sleeper;
    Ref<GameObject> victimRef(victim);
    driver.advanceFrames(5);
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(sleeper.activeInHierarchy());
    EXPECT_EQ(sleepy->frames, 0) << "deactivated in the frame it would first have run";
    // Each spawn is created at once and runs from the next frame on.
    auto spawns = world.findObjectsOfType<Recorder>();
    // The sleeper has a Recorder too, but it is inactive and so not listed; otherwise there would
    // be four.
    ASSERT_EQ(spawns.size(), 3u);
    // Made in frame 1, the first spawn runs in frames 2 to 5, four times; the third, made in frame
    // 3, runs in frames 4 and 5.
    EXPECT_EQ(spawns[0]->frames, 4);
    EXPECT_EQ(spawns[2]->frames, 2);
}

TEST_F(ObjectModel, FrameOrderIsPhysicsThenFrameThenLate) {
    GameObject& o = world.createObject("o");
    Recorder* r = addRecorder(o, journal, "r");
    driver.advanceSeconds(1.0);
    // Frames last 1/60 s and physics steps 0.02 s, so one second holds 60 of the first and 50 of
    // the second.
    EXPECT_EQ(r->frames, 60);
    EXPECT_EQ(r->lateFrames, 60);
    EXPECT_EQ(r->physicsSteps, 50);
    EXPECT_EQ(world.frameCount(), 60);
}

TEST_F(ObjectModel, ThrowingCallbackWritesAnErrorAndTheFrameGoesOn) {
    struct Thrower : Component {
        void onFrame() override { throw std::runtime_error("boom"); }
    };
    LogCapture log;
    world.createObject("bad").addComponent<Thrower>();
    Recorder* r = addRecorder(world.createObject("good"), journal, "good");
    driver.advanceFrames(3);
    EXPECT_TRUE(log.contains(LogLevel::Error, "boom"));
    // The good object misses no frame, although the other one throws in all three.
    EXPECT_EQ(r->frames, 3);
}

TEST_F(ObjectModel, TransformHierarchyKeepsOrComposesWorldPose) {
    GameObject& a = world.createObject("a");
    GameObject& b = world.createObject("b");
    a.transform().setPosition({10, 0, 0});
    a.transform().setRotation(math::euler(0, 90, 0));
    a.transform().setLocalScale({2, 2, 2});
    b.transform().setPosition({0, 0, 5});

    b.transform().setParent(&a.transform(), true);
    EXPECT_NEAR(math::distance(b.transform().position(), {0, 0, 5}), 0, 1e-4f);
    // Keeping the world pose under a parent scaled by 2 means a local scale of 0.5, so the overall
    // scale is still 1.
    EXPECT_NEAR(b.transform().lossyScale().x, 1, 1e-5f);

    b.transform().setParent(nullptr);
    // Detached, b has (0,0,5) as its local position again; passing false keeps those local
    // numbers, so this time b moves in the world.
    b.transform().setParent(&a.transform(), false);
    // Local (0,0,5) under a parent turned right and scaled 2: 10 units along +X.
    EXPECT_NEAR(math::distance(b.transform().position(), {20, 0, 0}), 0, 1e-4f);
    EXPECT_NEAR(math::distance(b.transform().forward(), {1, 0, 0}), 0, 1e-4f);
    EXPECT_NEAR(math::distance(a.transform().inverseTransformPoint(b.transform().position()), {0, 0, 5}), 0, 1e-4f);

    // b is already below a. The refusal is reported through the return value.
    EXPECT_FALSE(a.transform().setParent(&b.transform())) << "a cycle is refused";
    a.transform().detachChildren();
    EXPECT_EQ(a.transform().childCount(), 0);
    EXPECT_EQ(b.transform().parent(), nullptr);
}

TEST_F(ObjectModel, ChildrenKeepTheirOrderAndCanBeFoundByPath) {
    GameObject& root = world.createObject("Canvas");
    GameObject& panel = world.createObject("Panel", &root);
    world.createObject("First", &panel);
    GameObject& second = world.createObject("Second", &panel);
    world.createObject("Third", &panel);
    // Moves Second to the front; the other two shift back and keep their order.
    second.transform().setSiblingIndex(0);
    std::vector<std::string> names;
    for (Transform* t : panel.transform().children()) names.push_back(t->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Second", "First", "Third"}));
    // A path given to a transform starts below it, without its own name; one given to the world
    // starts at the root.
    EXPECT_EQ(root.transform().find("Panel/Third")->gameObject().name(), "Third");
    EXPECT_EQ(world.find("Canvas/Panel/First")->name(), "First");
    EXPECT_EQ(root.transform().find("Panel/Missing"), nullptr);
    panel.setActive(false);
    // First was never switched off itself; its inactive parent is enough to hide it.
    EXPECT_EQ(world.find("First"), nullptr) << "finding by name sees active objects only";
}

TEST_F(ObjectModel, ReparentingUnderAnInactiveParentDeactivates) {
    GameObject& off = world.createObject("off");
    off.setActive(false);
    GameObject& o = world.createObject("o");
    addRecorder(o, journal, "r");
    driver.advanceFrames(1);
    o.transform().setParent(&off.transform());
    EXPECT_FALSE(o.activeInHierarchy());
    // The disable callback ran inside setParent, as no frame has passed since.
    EXPECT_EQ(journal.back(), "r.disable");
}
