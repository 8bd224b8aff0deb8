#pragma once
// Turns what the world's audio sources describe into stereo samples, with no
// device behind it: the output (or a test) asks for a block, the mixer reads
// every active source and the listener and writes the block.
//
// It only reads the game. The sources' play positions stay the truth: a
// voice follows its source's own clock while that runs on as expected and
// jumps to the source's position when it does not (played again, seeked, a
// new clip), so a sound started at `time` t is heard from t. What is heard:
//   - the clip (looped or not) and the one-shots laid over it, at the
//     source's volume (muted: silent, still running) and pitch times the
//     game's time scale, as the sources themselves advance;
//   - 3-D: `spatialBlend` mixes between flat and placed; placed sounds fall
//     off logarithmically (full up to `minDistance`, then minDistance /
//     distance, held from `maxDistance` on) and pan by where they are
//     from the listener's right;
//   - `AudioListener::volume` (clamped to 0..1) over everything, and
//     `AudioListener::pause` holds every sound silent where it is.
// The ears are the first active AudioListener, else the camera tagged
// "MainCamera", else nowhere in particular (placed sounds play flat).
// After the first blocks (clips made, lists grown) a mix allocates nothing.

#include <cstdint>
#include <vector>

#include "platform/audio/ClipSynth.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {

class AudioSource;
class World;

class Mixer {
public:
    // Never fully one-sided: a shot from the right is still heard in the left ear.
    static constexpr float kMaxPan = 0.8f;
    // A voice whose source lets go fades over this many frames instead of clicking.
    static constexpr int kReleaseFrames = 96;

    explicit Mixer(int sampleRate = 48000);
    int sampleRate() const { return synth_.sampleRate(); }

    // Overwrites `frames` interleaved stereo frames (left, right) at `out`.
    void mix(const World& world, float* out, int frames);

    ClipSynth& synth() { return synth_; }
    // Voices sounding or fading after the last mix.
    size_t voiceCount() const { return voices_.size(); }

private:
    struct Voice {
        Handle source;
        const SynthClip* clip = nullptr;
        bool oneShot = false;
        bool loop = false;
        bool claimed = false;  // heard from its source in this mix
        bool done = false;     // played out; kept until the source lets go
        bool fresh = true;     // no gain to glide from yet
        int release = 0;       // frames of fade-out left once let go
        double cursor = 0;     // frames into the clip
        double lastSeen = 0;   // the source's play position at the last mix (seconds)
        double step = 0;       // clip frames per output frame
        float gainL = 0, gainR = 0;
        float targetL = 0, targetR = 0;
    };
    struct Ears {
        bool placed = false;
        Vector3 position{0};
        Vector3 right{1, 0, 0};
    };

    void refreshScene(const World& world);
    Ears findEars() const;
    // The voice that goes on playing this source's clip or one-shot, or a
    // new one started at `position` (seconds).
    Voice& follow(Handle source, bool oneShot, const AudioClip& clip, double position, double advance, bool loop);
    // False once the voice has nothing more to give (played out, faded).
    bool render(Voice& v, float* out, int frames);

    ClipSynth synth_;
    std::vector<Voice> voices_;
    std::vector<Handle> sources_;  // active sources, in scene order, as of sceneStamp_
    Handle listener_;              // an AudioListener, or else the main camera
    const World* sceneWorld_ = nullptr;
    uint64_t sceneStamp_ = 0;
    long long lastFrame_ = -1;
    float master_ = -1;  // the listener volume the last block ended on
};

}  // namespace engine
