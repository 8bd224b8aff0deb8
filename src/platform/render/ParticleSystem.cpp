/*
 * Runs the clock of an effect without simulating a particle: playSelf starts it, onFrame advances
 * and ends or wraps it, stopSelf resets it. play and stop apply these to the whole group found
 * through the object, while enabling and disabling touch only this component.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/core/PlaybackTime.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

ENGINE_CLASS_TABLE(ParticleSystem,
                   b.field("duration", &ParticleSystem::duration)
                       .field("loop", &ParticleSystem::loop)
                       .field("playOnAwake", &ParticleSystem::playOnAwake)
                       .field("startColor", &ParticleSystem::startColor)
                       .field("startLifetime", &ParticleSystem::startLifetime)
                       .field("startSpeed", &ParticleSystem::startSpeed)
                       .field("startSize", &ParticleSystem::startSize)
                       .field("simulationSpeed", &ParticleSystem::simulationSpeed)
                       .op("play", &ParticleSystem::play)
                       .op("stop", &ParticleSystem::stop))

using playback::kTimeTolerance;
using playback::startStamp;
using playback::wrapTime;

void ParticleSystem::playSelf() {
    // Playing a running effect leaves it running rather than restarting it.
    if (playing_ || !isActiveAndEnabled()) return;
    playing_ = true;
    time_ = 0;
    // onFrame compares this stamp with the frame count, so the frame it names adds no time to the
    // effect.
    startedFrame_ = startStamp(world());
}

void ParticleSystem::stopSelf() {
    playing_ = false;
    time_ = 0;
}

void ParticleSystem::play() {
    // playSelf makes its own check, so a disabled system in the group stays stopped.
    for (ParticleSystem* p : gameObject().getComponentsInChildren<ParticleSystem>()) p->playSelf();
}

void ParticleSystem::stop() {
    for (ParticleSystem* p : gameObject().getComponentsInChildren<ParticleSystem>(true)) p->stopSelf();
}

void ParticleSystem::onEnable() {
    if (playOnAwake) playSelf();
}

void ParticleSystem::onDisable() { stopSelf(); }

void ParticleSystem::onFrame() {
    if (!playing_ || startedFrame_ == world().frameCount()) return;
    // A negative or non-finite speed holds the clock still. At speed 2 a duration of 5 is over
    // after 2.5 seconds of scaled time.
    double rate = std::isfinite(simulationSpeed) ? std::max(0.0f, simulationSpeed) : 0.0;
    time_ += world().deltaTime() * rate;
    // An unusable duration counts as 0: a single run then stops at its first counted frame, and a
    // looping one keeps playing with its time at 0.
    double d = std::isfinite(duration) && duration > 0 ? duration : 0.0;
    if (time_ + kTimeTolerance < d) return;
    if (loop && d > 0)
        time_ = wrapTime(time_, d);
    else if (!loop)
        stopSelf();
    else
        time_ = 0;
}

}  // namespace engine
