// What the window's sound costs the frame loop: mixing one frame of sound
// (1/60 s at 48 kHz) from a busy mission's worth of sources.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

void BM_MixOneFrame32Sources(benchmark::State& state) {
    engine::Log::setThreshold("off");
    engine::World world;
    world.createObject("Ears").addComponent<engine::AudioListener>();
    const engine::AudioClip clips[] = {
        engine::AudioClips::add("BenchRotor", 2.0), engine::AudioClips::add("BenchAmbience", 60),
        engine::AudioClips::add("BenchShot", 1.0), engine::AudioClips::add("BenchFootstep", 0.3)};
    for (int i = 0; i < 32; ++i) {
        auto& o = world.createObject("Source" + std::to_string(i));
        o.transform().setPosition({float(i % 8) * 6 - 20, 0, float(i / 8) * 15 + 5});
        auto* s = o.addComponent<engine::AudioSource>();
        s->playOnAwake = false;
        s->spatialBlend = i % 4 == 0 ? 0.0f : 1.0f;
        s->pitch = 0.9f + 0.01f * float(i);
        // Loops keep playing for the whole run; the rest are re-fired below.
        s->loop = i % 2 == 0;
        s->setClip(clips[i % 4]);
        s->play();
    }
    std::vector<engine::AudioSource*> sources = world.findObjectsOfType<engine::AudioSource>();
    engine::Mixer mixer(48000);
    std::vector<float> block(2 * 800);
    for (int i = 0; i < 10; ++i) {
        world.frame(1.0 / 60);
        mixer.mix(world, block.data(), 800);
    }
    for (auto _ : state) {
        state.PauseTiming();
        world.frame(1.0 / 60);
        for (engine::AudioSource* s : sources)
            if (!s->isPlaying()) s->play();
        state.ResumeTiming();
        mixer.mix(world, block.data(), 800);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["voices"] = double(mixer.voiceCount());
}
BENCHMARK(BM_MixOneFrame32Sources)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The first time a clip plays it is made, on the frame loop.
void BM_SynthesiseClip(benchmark::State& state, engine::AudioClip clip) {
    for (auto _ : state) {
        engine::ClipSynth synth(48000);
        benchmark::DoNotOptimize(synth.get(clip).samples.data());
    }
}
BENCHMARK_CAPTURE(BM_SynthesiseClip, Shot1s, engine::AudioClip{"SniperShot", 1.0})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesiseClip, Ambience60s, engine::AudioClip{"Ambience_Theme_1", 60})
    ->Unit(benchmark::kMillisecond);

}  // namespace
