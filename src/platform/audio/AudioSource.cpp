/*
 * Tracks where a source's clip and its one-shots stand in time, without making any sound itself.
 * play() and playOneShot() stamp their start frame, and onFrame() moves each sound by the same
 * pitch-scaled step until it wraps or ends. The clip has a single position, while one-shots sit in
 * a list of their own and are dropped as they finish.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/core/PlaybackTime.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

ENGINE_CLASS_TABLE(AudioSource,
                   b.field("clip", &AudioSource::clip_)
                       .field("loop", &AudioSource::loop)
                       .field("volume", &AudioSource::volume)
                       .field("pitch", &AudioSource::pitch)
                       .field("mute", &AudioSource::mute)
                       .field("playOnAwake", &AudioSource::playOnAwake)
                       .field("spatialBlend", &AudioSource::spatialBlend)
                       .field("dopplerLevel", &AudioSource::dopplerLevel)
                       .field("minDistance", &AudioSource::minDistance)
                       .field("maxDistance", &AudioSource::maxDistance)
                       .op("play", &AudioSource::play)
                       .op("stop", &AudioSource::stop))

using playback::kTimeTolerance;
using playback::startStamp;
using playback::wrapTime;

// Setting an equal clip changes nothing, so it keeps playing; one-shots go on in either case.
void AudioSource::setClip(const AudioClip& clip) {
    if (clip == clip_) return;
    clip_ = clip;
    playing_ = false;
    seeked_ = false;
    time_ = 0;
}

void AudioSource::setTime(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // Clamped to the current clip, so set the clip first: without one the length is 0 and so is
    // the position.
    time_ = std::min(seconds, clip_.length);
    seeked_ = true;
}

bool AudioSource::canPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::warning("AudioSource on \"{}\": cannot {} while disabled or inactive", gameObject().name(), what);
    return false;
}

void AudioSource::play() {
    if (!canPlay("play")) return;
    if (!clip_) {
        Log::warning("AudioSource on \"{}\": play without a clip", gameObject().name());
        return;
    }
    // Only a position from setTime() survives, and only for one play; a second play() while
    // sounding starts again from 0.
    if (!seeked_) time_ = 0;
    seeked_ = false;
    playing_ = true;
    startedFrame_ = startStamp(world());
}

void AudioSource::playOneShot(const AudioClip& clip, float volumeScale) {
    if (!canPlay("play a one-shot")) return;
    if (!clip) {
        Log::warning("AudioSource on \"{}\": one-shot without a clip", gameObject().name());
        return;
    }
    oneShots_.push_back({clip, std::isfinite(volumeScale) ? volumeScale : 1.0f, 0, startStamp(world())});
    lastOneShot_ = clip;
    ++oneShotCount_;
}

// Also drops a position set earlier, so seek after stopping. The newest one-shot and the count
// stay readable.
void AudioSource::stop() {
    playing_ = false;
    seeked_ = false;
    time_ = 0;
    oneShots_.clear();
}

void AudioSource::onEnable() {
    if (playOnAwake && clip_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onFrame() {
    if (AudioListener::pause) return;
    // Only the size of the pitch counts: at -2 a 0.02 s frame still moves sounds forward by 0.04
    // s.
    double rate = std::isfinite(pitch) ? std::fabs(pitch) : 0.0;
    double step = world().deltaTime() * rate;
    long long frame = world().frameCount();

    if (playing_ && startedFrame_ != frame) {
        time_ += step;
        if (time_ + kTimeTolerance >= clip_.length) {
            if (loop && clip_.length > 0) {
                time_ = wrapTime(time_, clip_.length);
            } else if (!loop) {
                // The clip's end leaves one-shots alone, so isPlaying() can stay true after this.
                playing_ = false;
                time_ = 0;
            } else {
                time_ = 0;  // a looping clip of no length sounds for ever at 0
            }
        }
    }
    // One-shots never loop, whatever the source's loop flag says. Erasing shifts the next one into
    // this index, so the index moves on only when nothing was removed.
    for (size_t i = 0; i < oneShots_.size();) {
        OneShot& s = oneShots_[i];
        if (s.startedFrame != frame) s.position += step;
        if (s.startedFrame != frame && s.position + kTimeTolerance >= s.clip.length)
            oneShots_.erase(oneShots_.begin() + static_cast<long>(i));
        else
            ++i;
    }
}

}  // namespace engine
