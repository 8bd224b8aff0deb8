/*
 * Runs a movie's clock and reports its end. play starts the clock, onFrame advances it by unscaled
 * time, and at the end reportEnd calls the listeners and then sends endMessage. stop and disabling
 * reset the clock and report nothing.
 */
#include "platform/render/VideoPlayer.h"

#include <cmath>

#include "platform/core/PlaybackTime.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

ENGINE_CLASS_TABLE(VideoPlayer,
                   b.field("clip", &VideoPlayer::clip)
                       .field("length", &VideoPlayer::length)
                       .field("isLooping", &VideoPlayer::isLooping)
                       .field("playOnAwake", &VideoPlayer::playOnAwake)
                       .field("showControls", &VideoPlayer::showControls)
                       .field("backgroundColor", &VideoPlayer::backgroundColor)
                       .field("scaleMode", &VideoPlayer::scaleMode)
                       .field("endMessage", &VideoPlayer::endMessage)
                       .op("play", &VideoPlayer::play)
                       .op("stop", &VideoPlayer::stop))

using playback::kTimeTolerance;
using playback::startStamp;
using playback::wrapTime;

void VideoPlayer::play() {
    if (!isActiveAndEnabled()) {
        Log::warning("VideoPlayer on \"{}\": cannot play while disabled or inactive", gameObject().name());
        return;
    }
    if (clip.empty()) {
        Log::warning("VideoPlayer on \"{}\": play without a movie", gameObject().name());
        return;
    }
    // Playing a running movie neither restarts it nor resets its time.
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    // onFrame skips the frame this stamp names, so no time from before the start is counted.
    startedFrame_ = startStamp(world());
}

void VideoPlayer::stop() {
    playing_ = false;
    time_ = 0;
}

int VideoPlayer::addEndListener(EndListener listener) {
    // Real ids start at 1, so 0 tells the caller nothing was added, and removing 0 does no harm.
    if (!listener) return 0;
    int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void VideoPlayer::removeEndListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void VideoPlayer::onEnable() {
    if (playOnAwake) play();
}

void VideoPlayer::onDisable() { stop(); }

void VideoPlayer::reportEnd() {
    // A copy: a listener may add or remove listeners, or stop the player.
    auto listeners = listeners_;
    // Since the copy is what runs, a listener removed during the report is still called this once,
    // and one added waits for the next end.
    for (auto& [id, listener] : listeners) World::guarded(*this, "video end listener", [&] { listener(*this); });
    if (!endMessage.empty()) gameObject().sendMessage(endMessage);
}

void VideoPlayer::onFrame() {
    if (!playing_ || startedFrame_ == world().frameCount()) return;
    time_ += world().unscaledDeltaTime();
    // A negative or non-finite length is treated as 0, the same as a movie without one.
    double len = std::isfinite(length) && length > 0 ? length : 0.0;
    // The tolerance lets a sum of frame times that falls a hair short of the length count as the
    // end.
    if (time_ + kTimeTolerance < len) return;
    if (isLooping && len > 0) {
        time_ = wrapTime(time_, len);
    } else {
        // A movie without a length has nothing to show: it ends at once, so
        // whoever waits for the end is not left waiting.
        playing_ = false;
        time_ = 0;
    }
    // The state is settled before anyone is told, so a listener may call play to start a finished
    // movie again; were playing_ still set, play would return early.
    reportEnd();
}

}  // namespace engine
