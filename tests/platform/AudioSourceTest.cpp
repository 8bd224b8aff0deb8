/*
 * Steps a headless world frame by frame and checks when an audio source sounds, where its play
 * position stands and which clip it holds. One source on one object serves each test, with a
 * one-second clip set and a quarter-second clip at hand to tell the two apart. Time moves only
 * through the driver, so the expected ends are exact frame counts. The last tests cover the
 * registries that the clips and the listener volume live in.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/FrameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

// The driver holds on to the world, so the world is declared first and destroyed last. The clips
// are registered before the constructor body hands one to the source. The destructor body runs
// while the world still exists and puts the statics back, so that a changed volume does not reach
// the next test.
struct AudioFixture : ::testing::Test {
    World world;
    HeadlessDriver driver{world};  // 1/60 s frames
    AudioSource* source = nullptr;
    AudioClip shot = AudioClips::add("test_shot", 1.0);
    AudioClip click = AudioClips::add("test_click", 0.25);

    AudioFixture() {
        source = world.createObject("gun").addComponent<AudioSource>();
        source->setClip(shot);
    }
    ~AudioFixture() override { StaticRegistry::resetAll(); }
};

}  // namespace

TEST_F(AudioFixture, SoundEndsWhenItsPitchScaledLengthHasPlayed) {
    struct Case {
        const char* what;
        float pitch;
        bool loop;
        bool oneShot;
        double timeScale;
        // One frame less than the full length: 1 s at pitch 2 lasts 0.5 s, or 30 frames, so it
        // still sounds after 29 and has ended after 30.
        int framesPlaying;  // still sounding after these; -1: never ends
    };
    const Case cases[] = {
        {"clip at pitch 1", 1.0f, false, false, 1, 59},
        {"clip at pitch 2", 2.0f, false, false, 1, 29},
        {"clip at pitch 0.5", 0.5f, false, false, 1, 119},
        {"one-shot at pitch 2", 2.0f, false, true, 1, 29},
        {"one-shot ignores loop", 1.0f, true, true, 1, 59},
        {"clip on the scaled clock", 1.0f, false, false, 0.5, 119},
        {"looping clip", 1.0f, true, false, 1, -1},
        {"paused game", 1.0f, false, false, 0, -1},
    };
    // The cases share one source and one world, so each sets time scale, pitch, loop and clip
    // anew.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.setTimeScale(c.timeScale);
        source->pitch = c.pitch;
        source->loop = c.loop;
        if (c.oneShot) {
            // The source holds the short clip while the long one is played. If the one-shot took
            // its length from the source's clip, it would end after 8 frames at pitch 2 instead of
            // 30.
            source->setClip(click);
            source->playOneShot(shot);
        } else {
            source->setClip(shot);
            source->play();
        }
        EXPECT_TRUE(source->isPlaying());
        if (c.framesPlaying < 0) {
            driver.advanceSeconds(5);
            EXPECT_TRUE(source->isPlaying());
            // A looping clip has gone round several times in 5 s, yet its position stays below the
            // clip length of 1.
            EXPECT_GE(source->time(), 0.0);
            EXPECT_LT(source->time(), 1.0);
        } else {
            driver.advanceFrames(c.framesPlaying);
            EXPECT_TRUE(source->isPlaying());
            driver.advanceFrames(1);
            EXPECT_FALSE(source->isPlaying());
            EXPECT_EQ(source->time(), 0.0);
        }
        if (c.oneShot) {
            EXPECT_EQ(source->clip(), click) << "a one-shot leaves the source's clip alone";
        }
        // The cases that never end are still sounding here and would run on into the next one.
        source->stop();
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(AudioFixture, PlayStartsFromASetPositionOnlyOnce) {
    // The reload sound resumes where the cut reload left it.
    source->setTime(0.4);
    source->play();
    driver.advanceFrames(35);  // 0.4 + 0.583
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4 + 35.0 / 60, 1e-6);
    driver.advanceFrames(1);
    EXPECT_FALSE(source->isPlaying());

    // A shot played again while it sounds starts over.
    source->play();
    driver.advanceFrames(30);
    source->play();
    // A start position that was kept would give 0.4 here.
    EXPECT_EQ(source->time(), 0.0);

    source->setTime(7);
    EXPECT_EQ(source->time(), 1.0) << "kept within the clip";
    source->setClip(click);
    EXPECT_FALSE(source->isPlaying()) << "another clip stops the source";
    EXPECT_EQ(source->time(), 0.0);
}

TEST_F(AudioFixture, SilentSourcesRefuseToPlayAndFallSilentWhenSwitchedOff) {
    LogCapture log;
    source->play();
    source->playOneShot(click);
    source->gameObject().setActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "cannot play while disabled or inactive"));

    // The fixture never touches playOnAwake, so this start also shows that it is on by default.
    source->gameObject().setActive(true);
    EXPECT_TRUE(source->isPlaying()) << "plays its clip whenever it is enabled";
    source->playOnAwake = false;
    source->setEnabled(false);
    source->setEnabled(true);
    EXPECT_FALSE(source->isPlaying());

    // An empty clip handle clears the source, and both ways of playing then log their own message
    // and start nothing.
    source->setClip({});
    source->play();
    source->playOneShot({});
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.contains("play without a clip"));
    EXPECT_TRUE(log.contains("one-shot without a clip"));
}

TEST_F(AudioFixture, ClipsComeFromTheRegistryByName) {
    LogCapture log;
    // A refused clip comes back as a handle that tests false, and its name is not registered.
    EXPECT_FALSE(AudioClips::add("test_bad", -1));
    EXPECT_FALSE(AudioClips::add("", 1));
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
    EXPECT_FALSE(AudioClips::find("test_bad"));
    ASSERT_TRUE(AudioClips::find("test_click"));
    EXPECT_DOUBLE_EQ(AudioClips::find("test_click")->length, 0.25);

    // The reflected field reads and writes a clip as its registered name. Text that names no clip
    // makes fromText return false, while "none" is accepted and clears the clip.
    const FieldInfo* field = AudioSource::staticClassInfo().findField("clip");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->toText(*source), "test_shot");
    EXPECT_TRUE(field->fromText(*source, "test_click"));
    EXPECT_EQ(source->clip(), click);
    EXPECT_FALSE(field->fromText(*source, "no_such_clip"));
    EXPECT_EQ(source->clip(), click) << "a refused name changes nothing";
    EXPECT_TRUE(field->fromText(*source, "none"));
    EXPECT_FALSE(source->clip());
}

TEST_F(AudioFixture, ListenerVolumeIsAResettableStatic) {
    AudioListener::volume = 0;
    const StaticEntry* e = StaticRegistry::find("AudioListener.volume");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->toText(), "0");
    StaticRegistry::resetAll();
    EXPECT_EQ(AudioListener::volume, 1.0f);
}
