/*
 * Checks how a ClipPlayer runs named clips on the world's scaled clock: when a clip ends, what a
 * second play does, which clips are refused and what a clone takes along. The fixture gives each
 * test its own world, a driver that steps it in 1/60 s frames, and a player with two one-off clips
 * and a looping one. The tests adjust a clip's state, call play, advance frames and read the state
 * back, so playback moves on only when the driver steps.
 */
#include <gtest/gtest.h>

#include "platform/anim/ClipPlayer.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/FrameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

struct ClipPlayerFixture : ::testing::Test {
    World world;
    HeadlessDriver driver{world};  // 1/60 s frames
    ClipPlayer* gun = nullptr;

    ClipPlayerFixture() {
        gun = world.createObject("gun").addComponent<ClipPlayer>();
        gun->addClip({"fire", 0.5});
        gun->addClip({"reload", 1.2});
        gun->addClip({"idle", 0.4, true});
    }
};

}  // namespace

TEST_F(ClipPlayerFixture, ClipRunsItsLengthOverSpeedThenStopsAndRewinds) {
    struct Case {
        const char* clip;
        float speed;
        double startTime;  // set before play, as a resumed reload does
        double timeScale;
        int framesPlaying;  // frames after which it still plays; one more ends it
    };
    // Each count is the playing time in frames, less one: "fire" at speed 2 takes 0.5 / 2 = 0.25
    // s, or 15 frames, so it still plays after 14. The resumed reload has 1.2 - 0.6 = 0.6 s left,
    // 36 frames, hence 35.
    const Case cases[] = {
        {"fire", 1.0f, 0, 1, 29},      // 0.5 s
        {"fire", 2.0f, 0, 1, 14},      // 0.25 s
        {"reload", 1.0f, 0.6, 1, 35},  // the unplayed 0.6 s of the reload
        {"fire", 1.0f, 0, 0.5, 59},    // scaled clock: half speed
        {"fire", -1.0f, 0, 1, 29},     // backwards from the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip + std::string(" speed ") + std::to_string(c.speed) + " scale " + std::to_string(c.timeScale));
        world.setTimeScale(c.timeScale);
        ClipState* s = gun->state(c.clip);
        ASSERT_NE(s, nullptr);
        s->speed = c.speed;
        s->time = c.startTime;
        ASSERT_TRUE(gun->play(c.clip));
        driver.advanceFrames(c.framesPlaying);
        EXPECT_TRUE(gun->isPlaying());
        // For the backwards case this also shows that play moved the start from 0 to the end:
        // after 29 frames about 0.017 s of the 0.5 s is left.
        EXPECT_GT(gun->state(c.clip)->normalizedTime(), 0.0);
        EXPECT_LT(gun->state(c.clip)->normalizedTime(), 1.0);
        driver.advanceFrames(1);
        EXPECT_FALSE(gun->isPlaying());
        EXPECT_EQ(gun->state(c.clip)->time, 0.0);
        gun->state(c.clip)->speed = 1;
    }
}

TEST_F(ClipPlayerFixture, NormalizedTimeLengthAndTheOneClipAtATimeRule) {
    gun->play("reload");
    driver.advanceFrames(36);  // 0.6 s of 1.2
    EXPECT_NEAR(gun->state("reload")->normalizedTime(), 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(gun->state("reload")->length(), 1.2);

    // Playing again while it plays does not rewind it.
    gun->play("reload");
    EXPECT_NEAR(gun->state("reload")->time, 0.6, 1e-9);

    gun->play("fire");
    EXPECT_FALSE(gun->isPlaying("reload"));
    EXPECT_EQ(gun->state("reload")->time, 0.0);
    EXPECT_TRUE(gun->isPlaying("fire"));

    gun->stop();
    EXPECT_FALSE(gun->isPlaying());

    gun->play("idle");
    // Two seconds are five rounds of the 0.4 s clip, so a time that did not wrap would read about
    // 2 below.
    driver.advanceSeconds(2);
    EXPECT_TRUE(gun->isPlaying()) << "a looping clip keeps going";
    EXPECT_GE(gun->state("idle")->time, 0.0);
    EXPECT_LT(gun->state("idle")->time, 0.4);
}

TEST_F(ClipPlayerFixture, UnknownAndBadClipsAreRefused) {
    LogCapture log;
    EXPECT_FALSE(gun->play("missing"));
    EXPECT_EQ(gun->state("missing"), nullptr);
    EXPECT_FALSE(gun->addClip({"fire", 0.3}));
    EXPECT_FALSE(gun->addClip({"broken", -1}));
    EXPECT_FALSE(gun->addClip({"", 1}));
    // The counts fit an error for each of the three refused addClip calls and one warning for the
    // two uses of "missing".
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.count(LogLevel::Error), 3u);
    EXPECT_DOUBLE_EQ(gun->state("fire")->length(), 0.5) << "the first clip of that name stays";
}

TEST_F(ClipPlayerFixture, ACloneHasTheClipsAndFreshStatesAndAnswersByName) {
    // Speed and playing are both changed from their defaults, so a clone that copied the running
    // state would show it below.
    gun->state("fire")->speed = 3;
    gun->play("fire");
    GameObject& copy = world.instantiate(gun->gameObject());
    ClipPlayer* other = copy.getComponent<ClipPlayer>();
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other->state("reload"), nullptr);
    EXPECT_DOUBLE_EQ(other->state("reload")->length(), 1.2);
    EXPECT_FALSE(other->isPlaying());
    EXPECT_EQ(other->state("fire")->speed, 1.0f);

    // Scene bindings and the automation driver reach it by operation name.
    EXPECT_TRUE(other->call("play", Value("reload")));
    EXPECT_TRUE(other->isPlaying("reload"));
    EXPECT_TRUE(other->call("stop"));
    EXPECT_FALSE(other->isPlaying());
}
