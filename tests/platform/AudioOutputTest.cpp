/*
 * Follows sound from the world to the device: the ring buffer alone on one thread, then shared by
 * two, then the SDL output without a device and with one. The ring counts in stereo frames, so its
 * buffers hold two floats for each frame counted. The output is opened before it is fed, and
 * closed before the file it wrote is read back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioRing.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SdlAudioOutput.h"
#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"

using namespace engine;

TEST(AudioRing, KeepsOrderAcrossTheWrapAndRefusesWhatDoesNotFit) {
    AudioRing ring(5);
    EXPECT_EQ(ring.capacity(), 8u) << "rounded up to a power of two";
    std::vector<float> in(2 * 20), out(2 * 20, -1);
    for (size_t i = 0; i < in.size(); ++i) in[i] = float(i);

    EXPECT_EQ(ring.write(in.data(), 6), 6u);
    EXPECT_EQ(ring.read(out.data(), 4), 4u);
    // Two of the first six frames are still unread, so 8 - 2 = 6 fit and four of the ten are
    // refused. Offset 12 is frame 6, the next in sequence, and this write crosses the end of the
    // buffer.
    EXPECT_EQ(ring.write(in.data() + 12, 10), 6u) << "only the room left";
    EXPECT_EQ(ring.available(), 8u);
    EXPECT_EQ(ring.space(), 0u);
    EXPECT_EQ(ring.read(out.data() + 8, 20), 8u) << "only what is there";
    // The two reads gave 4 + 8 frames, so 24 floats in counting order show none lost, repeated or
    // swapped.
    for (size_t i = 0; i < 2 * 12; ++i) EXPECT_EQ(out[i], float(i)) << i;
    EXPECT_EQ(ring.read(out.data(), 1), 0u);
}

TEST(AudioRing, OneWriterAndOneReaderOnTwoThreadsLoseNothing) {
    AudioRing ring(256);
    constexpr size_t kFrames = 200000;
    std::thread writer([&] {
        std::vector<float> block(2 * 100);
        size_t next = 0;
        while (next < kFrames) {
            const size_t n = std::min<size_t>(100, kFrames - next);
            // Both channels carry the frame number. 200000 is below 2^24, so a float holds each
            // number exactly.
            for (size_t i = 0; i < n; ++i) block[2 * i] = block[2 * i + 1] = float(next + i);
            // A full ring takes only part of a block, so the rest is offered again until all n
            // frames are in.
            size_t done = 0;
            while (done < n) done += ring.write(block.data() + 2 * done, n - done);
            next += n;
        }
    });
    std::vector<float> got(2 * 64);
    size_t expected = 0;
    bool inOrder = true;
    while (expected < kFrames && inOrder) {
        const size_t n = ring.read(got.data(), 64);
        for (size_t i = 0; i < n; ++i) {
            inOrder = inOrder && got[2 * i] == float(expected) && got[2 * i + 1] == float(expected);
            ++expected;
        }
    }
    writer.join();
    EXPECT_TRUE(inOrder) << "frame " << expected;
    EXPECT_EQ(expected, kFrames);
}

TEST(SdlAudioOutput, WithoutADeviceTheGameRunsSilent) {
    LogCapture log;
    World world;
    SdlAudioOutput out;
    EXPECT_FALSE(out.open("no_such_driver"));
    EXPECT_FALSE(out.isOpen());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "the game runs silent"));
    out.feed(world, 1.0 / 60);  // nothing to feed, nothing breaks
    out.close();
}

TEST(SdlAudioOutput, TheDeviceHearsWhatTheWorldPlays) {
    // SDL's disk driver writes what the device would play to a file, at the
    // device's own pace: the whole way from a source to the speaker.
    const auto file = std::filesystem::temp_directory_path() / "longshot-audio-output-test.raw";
    std::filesystem::remove(file);
    // Has to be set before the open below, when the driver picks its output file.
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        World world;
        auto* source = world.createObject("Rotor").addComponent<AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        source->setClip(AudioClips::add("test_rotor", 2.0));
        source->play();

        SdlAudioOutput out;
        if (!out.open("disk")) GTEST_SKIP() << "this SDL has no disk audio driver";
        // Each round sleeps at least 16 ms, so there are at most 25 rounds, or about 0.42 s of
        // world time, well within the 2 s clip.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
        while (std::chrono::steady_clock::now() < until) {
            world.frame(1.0 / 60);
            out.feed(world, 1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        EXPECT_GT(out.framesPlayed(), 0u);
        out.close();
        EXPECT_FALSE(out.isOpen());
        StaticRegistry::resetAll();
    }
    unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float s;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
    std::filesystem::remove(file);
    ASSERT_GT(samples.size(), 2000u);
    // Root mean square: positive and negative samples would cancel out in a plain mean.
    double sum = 0;
    for (float x : samples) sum += double(x) * x;
    EXPECT_GT(std::sqrt(sum / double(samples.size())), 0.02) << "not silence";
}
