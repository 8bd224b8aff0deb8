#pragma once
// The game's sound on the desktop: an SDL audio device fed by the mixer.
//
// The window loop makes one, calls open() once, feed() after every frame
// and close() (or lets it go) at the end:
//
//     engine::SdlAudioOutput sound;
//     sound.open();                      // false: no device, the game runs silent
//     while (running) {
//         world.frame(dt);
//         sound.feed(world, dt);         // dt: the frame's unscaled seconds
//     }
//     sound.close();
//
// The mixer runs inside feed(), on the frame loop, and only reads the world;
// the device's thread only copies the finished frames out of a ring, so the
// game stays single-threaded. Without a sound device (CI, a server) open()
// writes one warning line and returns false, and feed() does nothing.

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioRing.h"
#include "platform/audio/Mixer.h"

namespace engine {

class World;

class SdlAudioOutput {
public:
    static constexpr int kSampleRate = 48000;
    // About what the ring holds ahead of the device: enough to ride out a
    // slow frame, little enough that a shot is heard with its flash.
    static constexpr double kLatencySeconds = 0.06;

    SdlAudioOutput();
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // `driver` picks an SDL audio driver by name ("dummy", "disk" in tests);
    // null takes SDL's choice. Opening again while open closes first.
    bool open(const char* driver = nullptr);
    // Mixes `frameSeconds` of sound from the world, topped up or cut back so
    // the ring stays near kLatencySeconds ahead of the device. After a scene
    // switch it first makes every clip registered so far, while the load
    // hides it, so no first shot stalls a frame.
    void feed(const World& world, double frameSeconds);
    void close();
    bool isOpen() const { return device_ != 0; }

    // Frames the device has taken so far (for tests and a developer's overlay).
    uint64_t framesPlayed() const { return played_.load(std::memory_order_relaxed); }
    Mixer& mixer() { return mixer_; }

private:
    static void pull(void* self, uint8_t* stream, int bytes);

    Mixer mixer_;
    AudioRing ring_;
    std::vector<float> block_;
    uint32_t device_ = 0;
    double owed_ = 0;  // frames of the frame loop's time not mixed yet
    const World* preparedWorld_ = nullptr;
    int preparedScene_ = -1;
    std::atomic<uint64_t> played_{0};
};

}  // namespace engine
