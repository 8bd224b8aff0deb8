/*
 * Checks what the Mixer makes of a world's audio sources: loudness and panning, where sounds end,
 * fades, listener volume and pause, and that mixing neither changes the game nor allocates once
 * warm. The fixture's play helper mixes a block and steps the world one frame in turn, so the
 * sources' clocks and the mixer's voices move on together. The tests then measure the returned
 * stereo buffer by loudness or compare it sample by sample. Putting a new Mixer in place drops the
 * old voices between cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/core/FrameDriver.h"
#include "platform/core/Random.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "support/AllocationCount.h"

using namespace engine;

namespace {

constexpr int kRate = 48000;
// 48000 / 60 = 800 frames, which take 1600 floats because left and right are interleaved.
constexpr int kBlock = kRate / 60;  // one 1/60 s frame of sound

struct Channels {
    std::vector<float> samples;  // interleaved left, right
    size_t frames() const { return samples.size() / 2; }
    // Loudness of one channel, 0 for left and 1 for right, from the given frame to the end. An
    // empty stretch gives 0 instead of a division by zero.
    double rms(int channel, size_t from = 0) const {
        double sum = 0;
        for (size_t i = from; i < frames(); ++i) sum += double(samples[2 * i + channel]) * samples[2 * i + channel];
        return frames() > from ? std::sqrt(sum / double(frames() - from)) : 0;
    }
    // One past the last frame that is not silent; 0 when all of it is.
    size_t soundingUntil() const {
        // The index stays one past the frame being looked at, so the unsigned count can stop at 0
        // without wrapping round.
        for (size_t i = frames(); i > 0; --i)
            if (samples[2 * i - 2] != 0 || samples[2 * i - 1] != 0) return i;
        return 0;
    }
};

// A world with ears at the origin facing +Z and one source, played the way
// the window plays it: a block of sound after every 1/60 s frame.
struct AudioMixerFixture : ::testing::Test {
    // Members are built in the order they are declared, so the world has to stay ahead of the
    // driver and the two objects made from it.
    World world;
    HeadlessDriver driver{world};
    Mixer mixer{kRate};
    GameObject& ears = world.createObject("Ears");
    GameObject& emitter = world.createObject("Emitter");
    AudioSource* source = emitter.addComponent<AudioSource>();
    // Steady to their end: a siren holds its level, a rotor repeats.
    AudioClip siren = AudioClips::add("test_alarm", 0.5);
    AudioClip rotor = AudioClips::add("test_rotor", 2.0);

    AudioMixerFixture() {
        ears.addComponent<AudioListener>();
        // Turned off so that a sound starts only when a test calls play.
        source->playOnAwake = false;
        source->setClip(siren);
    }
    // Values such as AudioListener::volume and pause are static and outlive the world of one test.
    // Resetting here also covers a test that an ASSERT ends early.
    ~AudioMixerFixture() override { StaticRegistry::resetAll(); }

    // Mixes `blocks` frames' worth, stepping the world after each block.
    Channels play(int blocks) {
        Channels c;
        c.samples.resize(size_t(2 * kBlock * blocks));
        for (int b = 0; b < blocks; ++b) {
            // Mixing before the step lets the first block begin at the position the source was
            // given, which the sample by sample checks rely on.
            mixer.mix(world, c.samples.data() + size_t(2 * kBlock * b), kBlock);
            driver.advanceFrames(1);
        }
        return c;
    }
};

}  // namespace

TEST_F(AudioMixerFixture, PlacedSoundsFallOffWithDistanceAndPanToTheirSide) {
    struct Case {
        const char* what;
        Vector3 at;
        float blend;
        float earsYaw;  // degrees; positive turns right
        double left, right;  // loudness against the same sound played flat
    };
    // The near ear keeps its full level and the far one drops to the cosine of the pan, taken as a
    // share of a quarter turn.
    const double far = std::cos(Mixer::kMaxPan * 1.5707963267948966);  // the far ear at full pan
    // With a minimum distance of 1 the level is 1 / distance, so 0.25 at 4, and it holds at 1 /
    // 500 further out. Half placed is the middle of flat and placed: (1 + 0.25) / 2 = 0.625. Ears
    // turned 90 degrees right have a sound at +X in front of them and one at +Z on their left.
    const Case cases[] = {
        {"in front within the minimum distance", {0, 0, 1}, 1, 0, 1, 1},
        {"in front at four times it", {0, 0, 4}, 1, 0, 0.25, 0.25},
        {"beyond the maximum distance: held there", {0, 0, 1000}, 1, 0, 1.0 / 500, 1.0 / 500},
        {"to the right", {3, 0, 0}, 1, 0, far / 3, 1.0 / 3},
        {"to the left", {-3, 0, 0}, 1, 0, 1.0 / 3, far / 3},
        {"flat ignores where it is", {-3, 0, 100}, 0, 0, 1, 1},
        {"half placed", {0, 0, 4}, 0.5f, 0, 0.625, 0.625},
        {"ears turned towards it", {3, 0, 0}, 1, 90, 1.0 / 3, 1.0 / 3},
        {"ears turned away from the front", {0, 0, 3}, 1, 90, 1.0 / 3, far / 3},
        {"nowhere: a position that is not a number", {NAN, 0, 0}, 1, 0, 0, 0},
        {"nowhere but heard flat", {NAN, 0, 0}, 0, 0, 1, 1},
    };
    source->loop = true;
    source->setClip(rotor);
    source->play();
    const Channels reference = play(6);
    ASSERT_GT(reference.rms(0), 0.05);
    ASSERT_EQ(reference.rms(0), reference.rms(1)) << "a flat sound is centred";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mixer = Mixer(kRate);  // same sound, same samples: only the gains differ
        emitter.transform().setPosition(c.at);
        ears.transform().setEulerAngles({0, c.earsYaw, 0});
        source->spatialBlend = c.blend;
        source->play();
        const Channels heard = play(6);
        EXPECT_NEAR(heard.rms(0) / reference.rms(0), c.left, 1e-4);
        EXPECT_NEAR(heard.rms(1) / reference.rms(1), c.right, 1e-4);
    }
}

TEST_F(AudioMixerFixture, SoundsEndWithTheirClipUnlessTheyLoop) {
    struct Case {
        const char* what;
        bool loop;
        bool oneShot;
        float pitch;
        size_t endsAt;  // frames; 0: still sounding at the end
    };
    // 24000 frames. Pitch 2 runs through them in 12000 and pitch 0.5 stretches them to 48000, and
    // the 80 blocks played below hold 64000, enough for the longest to end.
    const size_t clip = size_t(0.5 * kRate);
    const Case cases[] = {
        {"clip", false, false, 1, clip},
        {"clip at pitch 2", false, false, 2, clip / 2},
        {"clip at pitch 0.5", false, false, 0.5f, 2 * clip},
        {"one-shot", false, true, 1, clip},
        {"one-shot ignores loop", true, true, 1, clip},
        {"looping clip", true, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mixer = Mixer(kRate);
        source->stop();
        source->loop = c.loop;
        source->pitch = c.pitch;
        if (c.oneShot) {
            // Without a clip of its own the source can sound only through the one-shot, so the end
            // that is measured belongs to that.
            source->setClip({});
            source->playOneShot(siren);
        } else {
            source->setClip(siren);
            source->play();
        }
        const Channels heard = play(80);  // 1.33 s
        if (c.endsAt == 0) {
            EXPECT_EQ(heard.soundingUntil(), heard.frames());
            EXPECT_GT(heard.rms(0, heard.frames() - kBlock), 0.05);
        } else {
            // The clip's own fade takes its last few milliseconds to silence.
            EXPECT_LE(heard.soundingUntil(), c.endsAt);
            // 240 frames, or 5 ms, is the most that may be missing at the end.
            EXPECT_GT(heard.soundingUntil(), c.endsAt - kRate / 200);
        }
        EXPECT_EQ(source->isPlaying(), c.endsAt == 0) << "the source agrees";
    }
}

TEST_F(AudioMixerFixture, PlaysFromTheSourcesPositionAndStartsOverWhenPlayedAgain) {
    // Taken from the mixer's own synth, so these are the very samples it reads. A flat source at
    // full volume should pass them on unchanged.
    const SynthClip& samples = mixer.synth().get(siren);
    source->setTime(0.3);
    source->play();
    Channels heard = play(3);
    for (size_t i = 0; i < heard.frames(); i += 97) {
        ASSERT_FLOAT_EQ(heard.samples[2 * i], samples.at(size_t(0.3 * kRate) + i)) << "frame " << i;
    }

    source->play();  // the shot again, from the start
    heard = play(1);
    // The opening frames still carry the fade of the play that was cut off, so the new sound can
    // be compared alone only after kReleaseFrames.
    for (size_t i = Mixer::kReleaseFrames; i < heard.frames(); i += 13) {
        ASSERT_FLOAT_EQ(heard.samples[2 * i], samples.at(i)) << "frame " << i;
    }
}

TEST_F(AudioMixerFixture, StoppedDisabledAndMutedSourcesAreSilent) {
    source->loop = true;
    source->play();
    play(3);

    source->stop();
    Channels heard = play(1);
    EXPECT_LE(heard.soundingUntil(), size_t(Mixer::kReleaseFrames)) << "a short fade, then nothing";
    EXPECT_EQ(play(2).soundingUntil(), 0u);
    // A voice that has faded out is dropped, not kept running at zero.
    EXPECT_EQ(mixer.voiceCount(), 0u);

    source->play();
    ASSERT_GT(play(2).rms(0), 0.05);
    source->setEnabled(false);
    // This block takes the fade-out, so the next one can be expected to be fully silent.
    play(1);
    EXPECT_EQ(play(1).soundingUntil(), 0u);

    source->setEnabled(true);
    source->play();
    source->mute = true;
    play(1);
    EXPECT_EQ(play(2).soundingUntil(), 0u);
    EXPECT_TRUE(source->isPlaying()) << "muted, it still runs";
}

TEST_F(AudioMixerFixture, ListenerVolumeScalesEverythingAndPauseHoldsIt) {
    source->loop = true;
    source->setClip(rotor);
    source->play();
    const Channels full = play(4);

    struct Case {
        float volume;
        double loudness;
    };
    // A volume of 2 is held at 1, and one that is not a number counts as 0, since multiplying by
    // it would spoil the whole block.
    for (const Case& c : {Case{0, 0}, Case{0.5f, 0.5}, Case{2, 1}, Case{NAN, 0}}) {
        SCOPED_TRACE(c.volume);
        mixer = Mixer(kRate);
        AudioListener::volume = c.volume;
        source->play();
        const Channels heard = play(4);
        EXPECT_NEAR(heard.rms(0), full.rms(0) * c.loudness, 1e-6);
    }
    // The last case left the static volume at not a number, which would silence the pause check
    // below.
    AudioListener::volume = 1;

    // Paused for a while, the sound goes on exactly where it was held.
    mixer = Mixer(kRate);
    source->play();
    play(2);
    AudioListener::pause = true;
    EXPECT_EQ(play(5).soundingUntil(), 0u);
    AudioListener::pause = false;
    const Channels resumed = play(2);
    for (size_t i = 0; i < resumed.frames(); ++i) {
        // Two blocks were heard before the pause, so frame 0 after it must equal frame 1600 of the
        // unbroken run. The five paused blocks do not count.
        ASSERT_EQ(resumed.samples[2 * i], full.samples[2 * (i + 2 * kBlock)]) << "frame " << i;
    }
}

TEST_F(AudioMixerFixture, MixingLeavesTheGameAsItWas) {
    // Headless runs print the same with or without ears: the mixer only reads.
    Random::seed(7);
    const float expected = Random::value();
    Random::seed(7);
    source->loop = true;
    source->play();
    source->playOneShot(AudioClips::add("test_shot", 1.0));
    play(1);
    const double time = source->time();
    const size_t shots = source->oneShots().size();
    // The two mixes below run with no frame between them, so a change in the source could come
    // only from the mixer.
    std::vector<float> block(2 * kBlock);
    mixer.mix(world, block.data(), kBlock);
    mixer.mix(world, block.data(), kBlock);
    EXPECT_EQ(source->time(), time);
    EXPECT_EQ(source->oneShots().size(), shots);
    EXPECT_TRUE(source->clipPlaying());
    EXPECT_EQ(Random::value(), expected) << "the clips use their own seed";
}

TEST_F(AudioMixerFixture, AWarmMixAllocatesNothing) {
    // A busy scene: loops, one-shots fired again and again, placed and flat,
    // some coming and going, so voices start and end while it is measured.
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 32; ++i) {
        auto& o = world.createObject("Source" + std::to_string(i));
        o.transform().setPosition({float(i) - 16, 0, 10});
        auto* s = o.addComponent<AudioSource>();
        s->playOnAwake = false;
        // Alternating by 2 here and by 3 for looping gives the four pairings of flat or placed
        // with looping or not.
        s->spatialBlend = float(i % 2);
        s->loop = i % 3 == 0;
        s->setClip(i % 3 == 0 ? rotor : siren);
        sources.push_back(s);
    }
    std::vector<float> block(2 * kBlock);
    auto frame = [&](int n) {
        for (size_t i = 0; i < sources.size(); ++i) {
            AudioSource* s = sources[i];
            if (!s->isPlaying()) s->play();
            // The offset by index spreads the one-shots out, so four or five sources fire in each
            // frame and not all 32 in every seventh.
            if ((n + int(i)) % 7 == 0) s->playOneShot(siren, 0.5f);
        }
        // One source is switched per frame: for 32 frames they are turned on one after another,
        // for the next 32 off, so voices keep ending and starting.
        sources[size_t(n) % sources.size()]->gameObject().setActive(n / 32 % 2 == 0);
        driver.advanceFrames(1);
    };
    // The warm-up covers nearly two of these 64-frame rounds, letting clips be made and storage
    // grow before counting begins.
    for (int n = 0; n < 120; ++n) {
        frame(n);
        mixer.mix(world, block.data(), kBlock);
    }
    long during = 0;
    for (int n = 120; n < 240; ++n) {
        // The game's own frame stays outside the count, because it may allocate and only mix is
        // being measured.
        frame(n);
        const long before = testsupport::allocationCount();
        mixer.mix(world, block.data(), kBlock);
        during += testsupport::allocationCount() - before;
    }
    // Guards against a quiet scene, in which mixing nothing would also allocate nothing.
    EXPECT_GT(mixer.voiceCount(), 20u);
    EXPECT_EQ(during, 0);
}
