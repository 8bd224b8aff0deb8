#pragma once
// Plays a named movie full screen (the splash). Movies are not decoded
// headless: content gives each its length, and the player runs through it
// on the real (unscaled) clock, as a movie does not slow down with the game.
// The end is reported once per run through the movie: to each listener and,
// when `endMessage` is set, as that message to this object.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

enum class VideoScaleMode { None, AspectFit, AspectFill, StretchToFill };

class VideoPlayer : public Component {
    ENGINE_COMPONENT(VideoPlayer, Component)
public:
    // ---- settings (the class table's fields) ----------------------------------------
    std::string clip;    // the movie's name ("SplashVideo.mp4")
    double length = 0;   // seconds
    bool isLooping = false;
    bool playOnAwake = false;
    bool showControls = false;
    Color backgroundColor{0, 0, 0, 1};
    VideoScaleMode scaleMode = VideoScaleMode::AspectFit;
    std::string endMessage;

    void play();
    // Stops without reporting an end.
    void stop();
    bool isPlaying() const { return playing_; }
    double time() const { return time_; }

    using EndListener = std::function<void(VideoPlayer&)>;
    // Listeners are code, not fields: a clone starts without them.
    int addEndListener(EndListener listener);
    void removeEndListener(int id);

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    void reportEnd();

    bool playing_ = false;
    double time_ = 0;
    long long startedFrame_ = -1;
    int nextListenerId_ = 1;
    std::vector<std::pair<int, EndListener>> listeners_;
};

}  // namespace engine
