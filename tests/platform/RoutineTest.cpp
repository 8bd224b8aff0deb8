/*
 * Runs coroutine routines on a component under a headless frame driver and checks when each kind
 * of wait resumes. A routine runs to its first wait inside startRoutine and moves on while the
 * driver advances frames or seconds. The routines push words into one shared vector, so a test
 * reads the order of events from it, or counts the routines still listed by the world. Stopping,
 * deactivation, destruction and exceptions are checked the same way.
 */
#include <gtest/gtest.h>

#include "platform/core/ClassInfo.h"
#include "platform/core/FrameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

class Runner : public Component {
    ENGINE_COMPONENT(Runner, Component)
public:
    std::vector<std::string> steps;
    bool flag = false;

    Routine Scaled(double s) {
        steps.push_back("start");
        co_await WaitSeconds(s);
        steps.push_back("scaled");
    }
    Routine Unscaled(double s) {
        co_await WaitRealSeconds(s);
        steps.push_back("unscaled");
    }
    Routine Frames() {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame();
            steps.push_back("frame");
        }
    }
    Routine Physics() {
        co_await NextPhysicsStep();
        // The word pushed tells where the wait resumed: inside the physics step, or later in the
        // frame once the step was over.
        steps.push_back(world().inPhysicsStep() ? "in-step" : "after-step");
    }
    Routine Until() {
        // The condition captures this and reads flag on the component itself, so a test can
        // release the wait from outside by setting flag.
        co_await WaitUntil([this] { return flag; });
        steps.push_back("until");
    }
    Routine Child() {
        steps.push_back("child-start");
        co_await WaitSeconds(0.5);
        steps.push_back("child-end");
    }
    Routine Instant() {
        steps.push_back("instant");
        // This co_return is what makes the function a coroutine, as nothing else in it awaits. It
        // gives Parent a child that ends without ever waiting.
        co_return;
    }
    Routine Parent() {
        steps.push_back("parent-start");
        co_await Instant();
        co_await Child();
        steps.push_back("parent-end");
    }
    Routine Forever() {
        // Has no end of its own: it ticks once a frame until something stops it, which is what the
        // stop tests need.
        for (;;) {
            co_await NextFrame();
            steps.push_back("tick");
        }
    }
    Routine Failing() {
        // Waiting first moves the throw out of startRoutine and into a later frame, while the
        // driver is advancing.
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    }
    Routine Named() {
        co_await WaitSeconds(0.2);
        steps.push_back("named");
    }
};

struct Routines : ::testing::Test {
    World world;
    // Members are built in order, so world must stay declared before the driver and the component
    // that use it.
    HeadlessDriver driver{world};
    Runner* r = world.createObject("runner").addComponent<Runner>();
};

}  // namespace

// Gives the member function a text name, which startRoutine and stopRoutine look up when they are
// passed "Named".
ENGINE_CLASS_TABLE(Runner, b.op("Named", &Runner::Named))

TEST_F(Routines, RunsAtOnceToItsFirstWaitThenOnTheScaledClock) {
    r->startRoutine(r->Scaled(1.0));
    EXPECT_EQ(r->steps, (std::vector<std::string>{"start"}));
    // 0.9 of the 1.0 scaled seconds pass, so about 0.1 is still owed when the scale drops to 0.
    driver.advanceSeconds(0.9);
    EXPECT_EQ(r->steps.size(), 1u);
    world.setTimeScale(0);
    r->startRoutine(r->Unscaled(0.5));
    driver.advanceSeconds(2);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"start", "unscaled"})) << "scaled waits stand still at scale 0";
    world.setTimeScale(1);
    // The two seconds at scale 0 counted for nothing, so 0.15 covers the 0.1 left with a little
    // over for frame rounding.
    driver.advanceSeconds(0.15);
    EXPECT_EQ(r->steps.back(), "scaled");
}

TEST_F(Routines, FramesPhysicsStepsAndConditions) {
    r->startRoutine(r->Frames());
    r->startRoutine(r->Physics());
    r->startRoutine(r->Until());
    driver.advanceFrames(1);
    driver.advanceFrames(1);  // a 1/60 frame may hold no physics step; two always do
    EXPECT_EQ(std::count(r->steps.begin(), r->steps.end(), "frame"), 2);
    EXPECT_EQ(std::count(r->steps.begin(), r->steps.end(), "in-step"), 1);
    r->flag = true;
    driver.advanceFrames(2);
    // Frames loops three times and has used two, so the second of these frames adds nothing and
    // the count ends at 3, not 4.
    EXPECT_EQ(std::count(r->steps.begin(), r->steps.end(), "frame"), 3);
    EXPECT_EQ(std::count(r->steps.begin(), r->steps.end(), "until"), 1);
}

TEST_F(Routines, AwaitingARoutineResumesWhenItEnds) {
    r->startRoutine(r->Parent());
    // Instant ends without waiting, so Parent goes straight on into Child within startRoutine,
    // before any frame has run.
    EXPECT_EQ(r->steps, (std::vector<std::string>{"parent-start", "instant", "child-start"}));
    driver.advanceSeconds(0.6);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"parent-start", "instant", "child-start", "child-end", "parent-end"}));
    EXPECT_EQ(world.routines().size(), 0u);
}

TEST_F(Routines, StopByHandleNameAndAll) {
    RoutineHandle h = r->startRoutine(r->Forever());
    driver.advanceFrames(3);
    EXPECT_TRUE(r->isRoutineRunning(h));
    r->stopRoutine(h);
    EXPECT_FALSE(r->isRoutineRunning(h));
    size_t ticks = r->steps.size();
    driver.advanceFrames(3);
    EXPECT_EQ(r->steps.size(), ticks);

    RoutineHandle named = r->startRoutine("Named");
    EXPECT_TRUE(r->isRoutineRunning(named));
    // Stopped before its 0.2 second wait is over. The 0.5 seconds advanced below would add "named"
    // if the stop had failed.
    r->stopRoutine("Named");
    r->startRoutine(r->Forever());
    r->startRoutine(r->Forever());
    r->stopAllRoutines();
    driver.advanceSeconds(0.5);
    EXPECT_EQ(r->steps.size(), ticks);
    EXPECT_EQ(world.routines().size(), 0u);
}

TEST_F(Routines, DeactivationAndDestructionStopThem) {
    r->startRoutine(r->Forever());
    driver.advanceFrames(2);
    r->gameObject().setActive(false);
    // Switching the object back on does not revive the routine: deactivation ended it rather than
    // pausing it.
    r->gameObject().setActive(true);
    size_t ticks = r->steps.size();
    driver.advanceFrames(3);
    EXPECT_EQ(r->steps.size(), ticks);

    LogCapture log;
    r->gameObject().setActive(false);
    EXPECT_TRUE(r->startRoutine(r->Forever()).isNull()) << "an inactive object cannot start one";
    EXPECT_TRUE(log.contains(LogLevel::Warning, "not active"));
    r->gameObject().setActive(true);
    r->startRoutine(r->Forever());
    world.destroy(r->gameObject());
    // The component goes with its object, so from here the test asks the world and no longer
    // touches r.
    driver.advanceFrames(3);
    EXPECT_EQ(world.routines().size(), 0u);
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutine) {
    LogCapture log;
    r->startRoutine(r->Failing());
    r->startRoutine(r->Frames());
    // Failing throws on the first frame while Frames still has two to go. Four frames let it
    // finish all three loops.
    driver.advanceFrames(4);
    EXPECT_TRUE(log.contains(LogLevel::Error, "routine broke"));
    EXPECT_EQ(std::count(r->steps.begin(), r->steps.end(), "frame"), 3);
}
