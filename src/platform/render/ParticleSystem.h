#pragma once
// An effect that emits for `duration` seconds of scaled time (muzzle
// flashes, impacts, smoke), once or over and over. play and stop take the
// particle systems on child objects along, as an effect is usually built of
// several; an effect object that is deactivated stops and starts over when
// it is activated again, which is what the effect pools rely on.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem, Component)
public:
    // ---- settings (the class table's fields) ----------------------------------------
    double duration = 5;  // seconds of emission
    bool loop = true;
    bool playOnAwake = true;
    Color startColor{1, 1, 1, 1};
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    float simulationSpeed = 1;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the current cycle.
    double time() const { return time_; }

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    void playSelf();
    void stopSelf();

    bool playing_ = false;
    double time_ = 0;
    long long startedFrame_ = -1;
};

}  // namespace engine
