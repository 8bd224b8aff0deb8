#pragma once
// A sound emitter on a scene object: its clip and how it is heard (loop,
// volume, pitch, 3-D settings), the play position, and one-shot sounds laid
// over it. Headless it keeps this as state; the window front end plays it.
// Sounds advance on the scaled clock from the frame after they start, at
// the pitch's rate, so a pause (time scale 0) holds them; a source that is
// disabled or deactivated falls silent.

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace engine {

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource, Component)
public:
    // ---- how it is heard (the class table's fields) ---------------------------------
    bool loop = false;
    float volume = 1;       // 0..1
    float pitch = 1;        // playback rate; its size sets how fast a clip plays out
    bool mute = false;
    bool playOnAwake = true;  // plays its clip whenever it is enabled
    float spatialBlend = 0;   // 0 flat, 1 fully 3-D
    float dopplerLevel = 1;
    float minDistance = 1;
    float maxDistance = 500;

    const AudioClip& clip() const { return clip_; }
    // A different clip stops the source and rewinds it.
    void setClip(const AudioClip& clip);

    // Play position of the clip in seconds, within 0..its length.
    double time() const { return time_; }
    void setTime(double seconds);

    // Plays the clip from the start, or from a position set since the last play.
    void play();
    // Lays `clip` over whatever plays, without touching the source's clip.
    void playOneShot(const AudioClip& clip, float volumeScale = 1);
    void stop();
    // The clip or any one-shot still sounding.
    bool isPlaying() const { return playing_ || !oneShots_.empty(); }
    // The source's own clip alone, one-shots aside (what the mixer plays from `time()`).
    bool clipPlaying() const { return playing_; }

    struct OneShot {
        AudioClip clip;
        float volumeScale = 1;
        double position = 0;
        long long startedFrame = -1;
    };
    const std::vector<OneShot>& oneShots() const { return oneShots_; }
    // The clip of the newest one-shot and how many were played: a short
    // sound is over before a tester can look at oneShots().
    const AudioClip& lastOneShot() const { return lastOneShot_; }
    long long oneShotCount() const { return oneShotCount_; }

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    bool canPlay(const char* what) const;

    AudioClip clip_;
    double time_ = 0;
    bool playing_ = false;
    bool seeked_ = false;
    long long startedFrame_ = -1;
    std::vector<OneShot> oneShots_;
    AudioClip lastOneShot_;
    long long oneShotCount_ = 0;
};

}  // namespace engine
