#include "platform/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {
namespace {

// A frame loop stalled longer than this (a load, a breakpoint) does not
// come back to a burst of stale sound.
constexpr double kMaxBlockSeconds = 0.25;
constexpr int kDeviceFrames = 1024;

size_t framesFor(double seconds) { return static_cast<size_t>(std::lround(seconds * SdlAudioOutput::kSampleRate)); }

}  // namespace

SdlAudioOutput::SdlAudioOutput()
    : mixer_(kSampleRate), ring_(framesFor(kMaxBlockSeconds + 2 * kLatencySeconds)),
      block_(2 * framesFor(kMaxBlockSeconds), 0.0f) {}

SdlAudioOutput::~SdlAudioOutput() { close(); }

bool SdlAudioOutput::open(const char* driver) {
    close();
    if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    const int init = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (init != 0) {
        Log::warning("sound: no audio device ({}); the game runs silent", SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kDeviceFrames;
    want.callback = &SdlAudioOutput::pull;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device really takes.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Log::warning("sound: cannot open the audio device ({}); the game runs silent", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device_ = device;
    owed_ = 0;
    Log::info("sound: {} at {} Hz", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "audio", have.freq);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for a callback in progress
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The ring is the device thread's no longer: drain what it left.
    float sink[2 * 256];
    while (ring_.read(sink, 256) > 0) {
    }
}

void SdlAudioOutput::feed(const World& world, double frameSeconds) {
    if (device_ == 0) return;
    if (preparedWorld_ != &world || preparedScene_ != world.activeSceneId()) {
        preparedWorld_ = &world;
        preparedScene_ = world.activeSceneId();
        mixer_.synth().prepareRegistered();
    }
    if (!std::isfinite(frameSeconds) || frameSeconds < 0) frameSeconds = 0;
    owed_ = std::min(owed_ + frameSeconds * kSampleRate, static_cast<double>(block_.size() / 2));
    size_t frames = static_cast<size_t>(owed_);
    owed_ -= static_cast<double>(frames);

    // Keep the device fed but not far ahead: after a stall (or at the start)
    // mix a little more, when the device is behind mix less.
    const size_t target = framesFor(kLatencySeconds);
    const size_t queued = ring_.available();
    if (queued + frames < target) frames = target - queued;
    if (queued > 2 * target) frames = 0;
    frames = std::min({frames, ring_.space(), block_.size() / 2});
    if (frames == 0) return;
    mixer_.mix(world, block_.data(), static_cast<int>(frames));
    ring_.write(block_.data(), frames);
}

void SdlAudioOutput::pull(void* self, uint8_t* stream, int bytes) {
    auto* out = static_cast<SdlAudioOutput*>(self);
    const size_t frames = static_cast<size_t>(bytes) / (2 * sizeof(float));
    auto* samples = reinterpret_cast<float*>(stream);
    const size_t got = out->ring_.read(samples, frames);
    // Late frames are silence, never the last block again.
    std::memset(samples + 2 * got, 0, (frames - got) * 2 * sizeof(float));
    out->played_.fetch_add(frames, std::memory_order_relaxed);
}

}  // namespace engine
