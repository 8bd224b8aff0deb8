#pragma once
// Plays named clips on one object (the guns' clip animation). One clip plays
// at a time: playing one stops the others. Each clip has a state with its
// time, length and speed that game code reads and writes; time advances on
// the scaled clock from the frame after play, and a clip that does not loop
// stops at its end and rewinds to 0, as stop() does.

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

namespace engine {

class ClipState {
public:
    ClipState(std::string name, double length, bool loop) : name_(std::move(name)), length_(length), loop_(loop) {}

    const std::string& name() const { return name_; }
    double length() const { return length_; }
    bool loop() const { return loop_; }
    bool isPlaying() const { return playing_; }
    // 0..1 over the clip; 0 for a clip without length.
    double normalizedTime() const { return length_ > 0 ? time / length_ : 0.0; }
    void setNormalizedTime(double t) { time = t * length_; }

    double time = 0;   // seconds into the clip
    float speed = 1;   // playback rate; negative plays backwards

private:
    friend class ClipPlayer;
    std::string name_;
    double length_;
    bool loop_;
    bool playing_ = false;
    long long startedFrame_ = -1;
};

class ClipPlayer : public Component {
    ENGINE_COMPONENT(ClipPlayer, Component)
public:
    // The clips this object can play (content fills it).
    std::vector<AnimationClip> clips;

    // False (and an error line) for an empty name, a duplicate or a bad length.
    bool addClip(AnimationClip clip);

    // From the clip's current time (0 unless set); false and a warning when there is no such clip.
    bool play(const std::string& name);
    bool play(const AnimationClip& clip) { return play(clip.name); }
    // Stops and rewinds every clip, or the one named.
    void stop();
    void stop(const std::string& name);
    bool isPlaying();
    bool isPlaying(const std::string& name);

    // Null when there is no such clip. Read it fresh; do not keep it across frames.
    ClipState* state(std::string_view name);
    ClipState* state(const AnimationClip& clip) { return state(clip.name); }

    void onFrame() override;

private:
    void syncStates();

    std::vector<ClipState> states_;
};

}  // namespace engine
