/*
 * Checks calling component operations by name, both at once and after a delay, along with class
 * tables, copying of object trees and templates built by name. The tests put Recorder components
 * on objects in a small world. These count the calls they receive and add lines to a journal, so
 * results are read from counters and from the order of the lines. Delayed calls are tested by
 * stepping the driver by chosen amounts, which makes it predictable what is due.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/FrameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "support/Recorder.h"

using namespace engine;
using testsupport::addRecorder;
using testsupport::Journal;
using testsupport::Recorder;

namespace {

// Members are destroyed in reverse order, so the driver goes before the world it was built on, and
// the journal goes last. Keep the declarations in this order.
struct Names : ::testing::Test {
    Journal journal;  // outlives the world: its teardown still journals
    World world;
    HeadlessDriver driver{world};
    void SetUp() override { Recorder::shared = &journal; }
    // Runs before the fixture's members are destroyed, so the shared pointer is already null while
    // the world is torn down and never points at a journal of an earlier test.
    void TearDown() override { Recorder::shared = nullptr; }
};

}  // namespace

TEST_F(Names, MessagesReachEveryComponentWithTheOperation) {
    GameObject& o = world.createObject("o");
    Recorder* a = addRecorder(o, journal, "a");
    Recorder* b = addRecorder(o, journal, "b");
    o.sendMessage("Ping");
    o.sendMessage("Number", 7.5);
    o.sendMessage("Text", std::string("hello"));
    o.sendMessage("NobodyHasThis");  // no receiver required
    EXPECT_EQ(a->pings, 1);
    EXPECT_EQ(b->pings, 1);
    EXPECT_DOUBLE_EQ(b->lastNumber, 7.5);
    EXPECT_EQ(a->lastText, "hello");
}

TEST_F(Names, MessagesGoUpwardAndSkipInactiveObjects) {
    GameObject& top = world.createObject("top");
    GameObject& mid = world.createObject("mid", &top);
    GameObject& leaf = world.createObject("leaf", &mid);
    Recorder* t = addRecorder(top, journal, "top");
    Recorder* l = addRecorder(leaf, journal, "leaf");
    // The upward walk starts at the sender itself and passes over mid, which has no recorder, so
    // leaf and top get one call each.
    leaf.sendMessageUpwards("Ping");
    EXPECT_EQ(t->pings, 1);
    EXPECT_EQ(l->pings, 1);
    leaf.sendMessage("Ping");
    EXPECT_EQ(t->pings, 1) << "a plain message stays on its object";
    // Only the parent is switched off here. The leaf's own flag is untouched, yet its count stays
    // at 2, so being inactive through a parent is enough to miss messages.
    mid.setActive(false);
    leaf.sendMessage("Ping");
    EXPECT_EQ(l->pings, 2);
}

TEST_F(Names, ArgumentThatDoesNotFitIsRefusedWithAWarning) {
    GameObject& o = world.createObject("o");
    Recorder* r = addRecorder(o, journal, "r");
    LogCapture log;
    EXPECT_FALSE(r->call("Number", std::string("seven")));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Number"));
    // Still at its starting value, so the text was neither converted nor passed on.
    EXPECT_DOUBLE_EQ(r->lastNumber, 0);
    EXPECT_FALSE(r->call("Missing"));
}

TEST_F(Names, DelayedCallsFireOnTheScaledClock) {
    GameObject& o = world.createObject("o");
    Recorder* r = addRecorder(o, journal, "r");
    // Due after 0.5 scaled seconds. The first advance uses 0.45, the three seconds at scale 0 add
    // nothing, and the last 0.1 covers the missing 0.05.
    r->invoke("Ping", 0.5);
    EXPECT_TRUE(r->isInvoking("Ping"));
    driver.advanceSeconds(0.45);
    EXPECT_EQ(r->pings, 0);
    world.setTimeScale(0);
    driver.advanceSeconds(3);
    EXPECT_EQ(r->pings, 0) << "time scale 0 holds delayed calls";
    world.setTimeScale(1);
    driver.advanceSeconds(0.1);
    EXPECT_EQ(r->pings, 1);
    EXPECT_FALSE(r->isInvoking());
}

TEST_F(Names, RepeatingCallsCancelAndSurviveDeactivation) {
    GameObject& o = world.createObject("o");
    Recorder* r = addRecorder(o, journal, "r");
    r->invokeRepeating("Ping", 0.1, 0.25);
    // Calls fall due at 0.1, 0.35, 0.6 and 0.85. The extra 0.01 ends the advance at 0.86, just
    // past the fourth, and the next 0.25 passes the fifth at 1.1.
    driver.advanceSeconds(0.1 + 0.25 * 3 + 0.01);
    EXPECT_EQ(r->pings, 4);
    o.setActive(false);
    driver.advanceSeconds(0.25);
    EXPECT_EQ(r->pings, 5) << "deactivation does not stop delayed calls";
    r->cancelInvoke("Ping");
    driver.advanceSeconds(1);
    EXPECT_EQ(r->pings, 5);

    r->invoke("Ping", 0.1);
    r->invoke("Number", 0.1);
    // Without a name, the cancel drops every pending call of this component, whichever operation
    // it was for.
    r->cancelInvoke();
    EXPECT_FALSE(r->isInvoking());
    driver.advanceSeconds(0.5);
    EXPECT_EQ(r->pings, 5);
}

TEST_F(Names, DelayedCallsEndWithDestruction) {
    GameObject& o = world.createObject("o");
    Recorder* r = addRecorder(o, journal, "r");
    r->invokeRepeating("Ping", 0.1, 0.1);
    world.destroy(o);
    driver.advanceSeconds(1);  // would crash or fire on a dead component if kept
    // The queue itself must be empty, not merely silent. The recorder is not read here, because
    // its object has been destroyed.
    EXPECT_EQ(world.delayedCalls().size(), 0u);
}

namespace {
// Fails every call, as a share on a device without a share sheet does.
class Thrower : public Component {
    ENGINE_COMPONENT(Thrower, Component)
public:
    int calls = 0;
    void Fail() {
        // Counted before the throw, so the test can tell that the call was made although it never
        // returns normally.
        ++calls;
        throw std::runtime_error("no share sheet");
    }
};
// Registers the operation under the text that invoke looks up; the same text appears in the logged
// message.
ENGINE_CLASS_TABLE(Thrower, b.op("Fail", &Thrower::Fail))
}  // namespace

TEST_F(Names, ADelayedCallThatThrowsIsLoggedAndLaterCallsStillRun) {
    GameObject& o = world.createObject("o");
    auto* t = o.addComponent<Thrower>();
    Recorder* r = addRecorder(o, journal, "r");
    LogCapture log;
    // Both calls have the same delay and the failing one is scheduled first, so the Ping has to
    // get past the exception within the same advance.
    t->invoke("Fail", 0.1);
    r->invoke("Ping", 0.1);
    driver.advanceSeconds(0.2);
    EXPECT_EQ(t->calls, 1);
    EXPECT_EQ(r->pings, 1) << "the call due after the failed one still ran";
    EXPECT_TRUE(log.contains("delayed call Fail on o stopped by an exception: no share sheet"));
    r->invoke("Ping", 0.1);
    driver.advanceSeconds(0.2);
    EXPECT_EQ(r->pings, 2) << "delayed calls keep running in later frames";
}

TEST_F(Names, ClassTableDescribesFieldsAndOperations) {
    const ClassInfo& info = Recorder::staticClassInfo();
    // Compares addresses: lookup by qualified name must lead to the very same table, not to an
    // equal one.
    EXPECT_EQ(ClassInfo::find("testsupport::Recorder"), &info);
    ASSERT_NE(info.findField("speed"), nullptr);
    EXPECT_NE(info.findOperation("Ping"), nullptr);
    EXPECT_EQ(info.findOperation("Number")->arity, 1);
    EXPECT_TRUE(info.isA(Component::staticClassInfo()));

    GameObject& o = world.createObject("o");
    Recorder* r = addRecorder(o, journal, "r");
    const FieldInfo* speed = info.findField("speed");
    // 2.25 has an exact binary form, so writing the field back as text gives the same digits.
    EXPECT_TRUE(speed->fromText(*r, "2.25"));
    EXPECT_FLOAT_EQ(r->speed, 2.25f);
    EXPECT_EQ(speed->toText(*r), "2.25");
    EXPECT_FALSE(speed->fromText(*r, "fast"));
    EXPECT_FLOAT_EQ(r->speed, 2.25f) << "a bad value changes nothing";
    r->target = &o;
    EXPECT_EQ(info.findField("target")->target(*r), &o);
}

TEST_F(Names, InstantiateCopiesFieldsAndRepointsInnerReferences) {
    GameObject& outside = world.createObject("outside");
    GameObject& proto = world.createObject("Soldier");
    GameObject& head = world.createObject("Head", &proto);
    head.setTag("Head");
    head.setLayer(10);
    GameObject& hidden = world.createObject("Hidden", &proto);
    hidden.setActive(false);
    Recorder* body = addRecorder(proto, journal, "body");
    Recorder* headRec = addRecorder(head, journal, "head");
    body->speed = 4;
    body->target = &head;
    body->peer = headRec;
    // One reference into the tree and one out of it in the same list, so each element has to be
    // decided separately.
    body->targets = {Ref<GameObject>(head), Ref<GameObject>(outside)};
    headRec->target = &outside;
    // Drops the lines the originals wrote when they were made, leaving only those of the copy.
    journal.clear();

    GameObject& copy = world.instantiate(proto, Vector3(1, 2, 3), math::identity());
    EXPECT_EQ(journal, (Journal{"body.create", "body.enable", "head.create", "head.enable"}))
        << "a copy wakes at once, depth first";
    auto* copyBody = copy.getComponent<Recorder>();
    GameObject* copyHead = &copy.transform().find("Head")->gameObject();
    ASSERT_NE(copyBody, body);
    EXPECT_FLOAT_EQ(copyBody->speed, 4);
    EXPECT_EQ(copyBody->target.get(), copyHead);
    // A reference to a component is moved to the matching component on the copied child, just as
    // an object reference is moved to the copied object.
    EXPECT_EQ(copyBody->peer.get(), copyHead->getComponent<Recorder>());
    EXPECT_EQ(copyBody->targets[0].get(), copyHead);
    EXPECT_EQ(copyBody->targets[1].get(), &outside) << "references out of the tree stay";
    EXPECT_EQ(copyHead->getComponent<Recorder>()->target.get(), &outside);
    EXPECT_EQ(copyHead->tag(), "Head");
    EXPECT_EQ(copyHead->layer(), 10);
    EXPECT_FALSE(copy.transform().find("Hidden")->gameObject().activeSelf());
    EXPECT_NEAR(math::distance(copy.transform().position(), {1, 2, 3}), 0, 1e-5f);
}

TEST_F(Names, TemplatesByNameAreBuiltOnceAndNeverRun) {
    int builds = 0;
    // The builder captures the counter and the fixture by reference, so it must not be run once
    // this test has ended.
    Templates::registerTemplate("Casing", [&](GameObject& root) {
        ++builds;
        auto r = std::make_unique<Recorder>();
        // Journal and label are set before the component is attached, because attaching can
        // already write the create and enable lines.
        r->journal = &journal;
        r->label = "casing";
        root.addComponent(std::move(r));
        root.setLayer(9);
    });
    GameObject* a = world.instantiate("Casing");
    GameObject* b = world.instantiate("Casing");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(a->layer(), 9);
    EXPECT_EQ(a->name(), "Casing");
    driver.advanceFrames(1);
    // Each copy writes its create and enable lines during instantiate, and the single frame adds
    // one first line per copy. That makes six lines, and a running prototype would add more.
    EXPECT_EQ(journal, (Journal{"casing.create", "casing.enable", "casing.create", "casing.enable", "casing.first",
                                "casing.first"}))
        << "the prototype itself gets no callbacks";
    EXPECT_EQ(world.prototype("Casing")->getComponent<Recorder>()->frames, 0);

    LogCapture log;
    EXPECT_EQ(world.instantiate("NoSuchThing"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "NoSuchThing"));
    // Registration goes through static functions and not through this world, so it is removed
    // here, before the captured counter goes out of scope.
    Templates::clear();
}
