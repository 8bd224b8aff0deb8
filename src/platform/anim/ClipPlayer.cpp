/*
 * Moves clip times forward or back each frame and keeps one state per usable entry of the public
 * clip list. The calls that read or change states first run syncStates, directly or through
 * state(), so edits to the list show up at the next call. play() marks one state as playing,
 * rewinds the others and stamps the start; onFrame() then adds speed times the frame's delta and
 * wraps or ends the clip.
 */
#include "platform/anim/ClipPlayer.h"

#include <cmath>

#include "platform/core/PlaybackTime.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

ENGINE_CLASS_TABLE(ClipPlayer,
                   b.field("clips", &ClipPlayer::clips)
                       .op("play", static_cast<bool (ClipPlayer::*)(const std::string&)>(&ClipPlayer::play))
                       .op("stop", static_cast<void (ClipPlayer::*)()>(&ClipPlayer::stop))
                       .op("isPlaying", static_cast<bool (ClipPlayer::*)()>(&ClipPlayer::isPlaying)))

using playback::kTimeTolerance;
using playback::startStamp;
using playback::wrapTime;

namespace {
// Clips put straight into the list skip addClip's checks, so a negative, infinite or NaN length
// counts as 0 here.
double sanitizedLength(double length) { return std::isfinite(length) && length > 0 ? length : 0.0; }
}  // namespace

bool ClipPlayer::addClip(AnimationClip clip) {
    if (clip.name.empty() || !std::isfinite(clip.length) || clip.length < 0) {
        Log::error("ClipPlayer on \"{}\": clip \"{}\" needs a name and a length of 0 or more", gameObject().name(), clip.name);
        return false;
    }
    for (const AnimationClip& c : clips) {
        if (c.name == clip.name) {
            Log::error("ClipPlayer on \"{}\": clip \"{}\" added twice", gameObject().name(), clip.name);
            return false;
        }
    }
    clips.push_back(std::move(clip));
    return true;
}

void ClipPlayer::syncStates() {
    // Content may fill `clips` directly and clones copy only that list, so
    // the states follow it lazily, keeping the ones that still have a clip.
    bool same = states_.size() == clips.size();
    // Compared index by index, so reordering the clips also rebuilds the states.
    for (size_t i = 0; same && i < clips.size(); ++i)
        same = states_[i].name() == clips[i].name && states_[i].length() == sanitizedLength(clips[i].length) &&
               states_[i].loop() == clips[i].loop;
    if (same) return;
    std::vector<ClipState> next;
    for (const AnimationClip& c : clips) {
        bool duplicate = false;
        for (const ClipState& s : next) duplicate = duplicate || s.name() == c.name;
        if (duplicate || c.name.empty()) continue;
        ClipState* kept = nullptr;
        for (ClipState& s : states_)
            if (s.name() == c.name) kept = &s;
        ClipState fresh(c.name, sanitizedLength(c.length), c.loop);
        // Length and loop come from the clip as it is now, while position, speed and playing carry
        // over: a clip 0.4 s in stays there when another is added.
        if (kept) {
            fresh.time = kept->time;
            fresh.speed = kept->speed;
            fresh.playing_ = kept->playing_;
            fresh.startedFrame_ = kept->startedFrame_;
        }
        next.push_back(std::move(fresh));
    }
    // This replaces the storage, so pointers handed out by state() before a rebuild no longer
    // hold.
    states_ = std::move(next);
}

ClipState* ClipPlayer::state(std::string_view name) {
    syncStates();
    for (ClipState& s : states_)
        if (s.name() == name) return &s;
    return nullptr;
}

bool ClipPlayer::play(const std::string& name) {
    ClipState* target = state(name);
    if (!target) {
        Log::warning("ClipPlayer on \"{}\": no clip \"{}\" to play", gameObject().name(), name);
        return false;
    }
    for (ClipState& s : states_) {
        if (&s == target || !s.playing_) continue;
        s.playing_ = false;
        s.time = 0;
    }
    // Playing a clip that already plays changes neither its time nor its stamp; it does not
    // restart.
    if (!target->playing_) {
        if (!std::isfinite(target->time)) target->time = 0;
        // Backwards from 0 means from the end: at speed -1 a 2 s clip starts at 2. Left at 0, it
        // would meet onFrame's backward end test on its first step.
        if (target->speed < 0 && target->time <= 0) target->time = target->length();
        target->playing_ = true;
        target->startedFrame_ = startStamp(world());
    }
    return true;
}

void ClipPlayer::stop() {
    syncStates();
    for (ClipState& s : states_) {
        s.playing_ = false;
        s.time = 0;
    }
}

void ClipPlayer::stop(const std::string& name) {
    if (ClipState* s = state(name)) {
        s->playing_ = false;
        s->time = 0;
    }
}

bool ClipPlayer::isPlaying() {
    syncStates();
    for (const ClipState& s : states_)
        if (s.playing_) return true;
    return false;
}

bool ClipPlayer::isPlaying(const std::string& name) {
    ClipState* s = state(name);
    return s && s->playing_;
}

void ClipPlayer::onFrame() {
    syncStates();
    double dt = world().deltaTime();
    long long frame = world().frameCount();
    for (ClipState& s : states_) {
        // The frame that stamped the start adds no time.
        if (!s.playing_ || s.startedFrame_ == frame) continue;
        // A speed that is not finite holds the clip where it is.
        double rate = std::isfinite(s.speed) ? s.speed : 0.0;
        if (!std::isfinite(s.time)) s.time = 0;
        s.time += rate * dt;
        double len = s.length();
        if (s.loop()) {
            if (len > 0) {
                s.time = wrapTime(s.time, len);
            } else {
                s.time = 0;
            }
        } else if ((rate >= 0 && s.time + kTimeTolerance >= len) || (rate < 0 && s.time <= kTimeTolerance)) {
            // Speed 0 falls under the forward test, so a held clip stays playing until its time
            // reaches the length. A clip of length 0 that does not loop ends on its first step.
            s.playing_ = false;
            s.time = 0;
        }
    }
}

}  // namespace engine
