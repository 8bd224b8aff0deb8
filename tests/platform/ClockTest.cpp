/*
 * Checks game clock, seeded random numbers, resettable statics and log capture through small
 * scripted runs. The clock tests advance a World, either through HeadlessDriver or by calling
 * frame() directly, and judge it by the steps a probe component recorded. The statics test changes
 * registered globals, reads and writes one as text, then resets them. LogCapture collects the
 * messages that rejected values and direct log calls produce.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/ClassInfo.h"
#include "platform/core/FrameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

// Stores Time::deltaTime() as seen from inside each physics step, so the tests get both the number
// of steps and the length each one was told.
class StepProbe : public Component {
    ENGINE_COMPONENT(StepProbe, Component)
public:
    std::vector<double> stepDeltas;
    void onPhysicsStep() override { stepDeltas.push_back(Time::deltaTime()); }
};

}  // namespace

ENGINE_CLASS_TABLE(StepProbe, (void)b)

TEST(Clock, TimeScaleDrivesGameTimeAndPhysicsSteps) {
    World world;
    HeadlessDriver driver(world);
    auto* probe = world.createObject("p").addComponent<StepProbe>();
    driver.advanceSeconds(1);
    // One second of game time at 0.02 per step makes 50 steps, although 60 frames ran.
    EXPECT_EQ(probe->stepDeltas.size(), 50u);
    EXPECT_DOUBLE_EQ(probe->stepDeltas.front(), 0.02);
    EXPECT_NEAR(world.time(), 1.0, 1e-9);
    // Outside a step deltaTime() is the frame's length again; 0.02 holds just while a step runs.
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 60, 1e-12);

    world.setTimeScale(0);
    driver.advanceSeconds(1);
    EXPECT_EQ(probe->stepDeltas.size(), 50u) << "no physics steps at scale 0";
    EXPECT_NEAR(world.time(), 1.0, 1e-9);
    EXPECT_NEAR(world.unscaledTime(), 2.0, 1e-9);

    world.setTimeScale(0.5);
    driver.advanceSeconds(1);
    EXPECT_NEAR(world.time(), 1.5, 1e-9);
    // Half scale turns one real second into 0.5 s of game time, so 25 steps join the earlier 50.
    EXPECT_EQ(probe->stepDeltas.size(), 75u);
    // Frames follow real time: three seconds at 60 per second give 180, the second at scale 0
    // included.
    EXPECT_EQ(world.frameCount(), 180);

    LogCapture log;
    world.setTimeScale(-1);
    // The negative scale is refused with a warning and the 0.5 set before stays in force.
    EXPECT_DOUBLE_EQ(world.timeScale(), 0.5);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "time scale"));
}

TEST(Clock, ALongFrameRunsALimitedNumberOfSteps) {
    World world;
    auto* probe = world.createObject("p").addComponent<StepProbe>();
    world.frame(0);
    world.frame(10.0);
    // Ten seconds at 0.02 would need 500 steps; the cap cuts that down.
    EXPECT_EQ(probe->stepDeltas.size(), size_t(World::kMaxPhysicsStepsPerFrame));
    EXPECT_NEAR(world.time(), 10.0, 1e-9) << "game time itself is not capped";
}

TEST(RandomGenerator, SameSeedSameSequenceAndRangesHold) {
    Random::seed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::range(0, 1000));
    Random::seed(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::range(0, 1000), first[size_t(i)]);

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
        float f = Random::range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
        ASSERT_LE(glm::length(Random::insideUnitSphere()), 1.0f + 1e-6f);
    }
    // Integer ranges leave out the upper bound, so 3 to 7 yields 3, 4, 5 and 6.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(Random::range(5, 5), 5);
    EXPECT_EQ(Random::range(5, 2), 5);
    EXPECT_EQ(Random::range(std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1),
              std::numeric_limits<int>::min());
}

namespace {
int g_counter = 3;
std::string g_label = "start";
// Globals in one file are initialised in the order they are defined, so g_counter and g_label
// already hold 3 and "start" when these objects register them.
StaticField<int> regCounter("ClockTest.g_counter", g_counter);
StaticField<std::string> regLabel("ClockTest.g_label", g_label);
}  // namespace

TEST(Statics, ResetPutsEveryRegisteredStaticBack) {
    g_counter = 99;
    g_label = "changed";
    const StaticEntry* e = StaticRegistry::find("ClockTest.g_counter");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->toText(), "99");
    EXPECT_TRUE(e->fromText("12"));
    EXPECT_EQ(g_counter, 12);
    // Text that does not parse is reported as false and leaves the 12 in place.
    EXPECT_FALSE(e->fromText("twelve"));
    EXPECT_EQ(g_counter, 12);
    StaticRegistry::resetAll();
    EXPECT_EQ(g_counter, 3);
    EXPECT_EQ(g_label, "start");
}

TEST(DiagnosticLog, CaptureSeesEveryLevel) {
    LogCapture log;
    Log::info("----- RunActions pageType={}", 3);
    Log::warning("careful");
    Log::error("broken {}", "thing");
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0].text, "----- RunActions pageType=3");
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "broken thing"));
    EXPECT_FALSE(Log::setThreshold("loud"));
}
