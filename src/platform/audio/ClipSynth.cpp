#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Noise is white noise through a one-pole low-pass at `from`..`to` Hz; Hiss
// is what that low-pass takes away (the bright part: cracks, clicks).
enum class Wave : uint8_t { Sine, Square, Saw, Noise, Hiss };

struct Layer {
    Wave wave = Wave::Sine;
    float from = 0, to = 0;  // Hz: the tone, or the noise's corner; swept exponentially
    float sweep = 0;         // seconds from `from` to `to` (0: holds `from`)
    float at = 0;            // start, as a fraction of the clip's length (reloads keep their rhythm)
    float attack = 0;        // seconds to full level
    float decay = 0;         // seconds to 1/e after the attack; 0 holds
    float gain = 0;          // 0 ends the layer list
    float wobbleHz = 0;      // tones: vibrato; noise: amplitude pulsing (rotor blades, gusts)
    float wobble = 0;        // depth: a fraction of the frequency, or of the level
};

struct Recipe {
    const char* patterns;  // '|'-separated, lower case, found anywhere in the clip's name
    const char* name;
    float naturalLength;   // seconds, when the clip names none; a repeating recipe's period
    float level;           // peak after mixing the layers
    bool repeats;          // loops without a seam; envelopes and starts do not apply
    std::array<Layer, 4> layers;
};

using W = Wave;
// First match wins, so the specific words stand before the general ones
// ("LevelFailJingle" is a fail, "BulletImpact" an impact, "GunAttach" a bolt).
//   wave      from   to     sweep  at    attack  decay  gain  wobbleHz wobble
const Recipe kRecipes[] = {
    {"bonus|coin|ding", "bell", 0.6f, 0.7f, false,
     {{{W::Sine, 1320, 1320, 0, 0, 0.002f, 0.25f, 1},
       {W::Sine, 2640, 2640, 0, 0, 0.002f, 0.12f, 0.5f},
       {W::Sine, 3960, 3960, 0, 0, 0.002f, 0.06f, 0.25f}}}},
    {"fail|defeat|lose", "falling notes", 3, 0.6f, false,
     {{{W::Square, 392, 392, 0, 0, 0.01f, 0.35f, 0.5f},
       {W::Square, 330, 330, 0, 0.2f, 0.01f, 0.35f, 0.5f},
       {W::Square, 262, 262, 0, 0.4f, 0.01f, 0.8f, 0.6f},
       {W::Sine, 131, 131, 0, 0.4f, 0.01f, 1.0f, 0.6f}}}},
    {"complete|jingle|victory|win", "fanfare", 3, 0.6f, false,
     {{{W::Square, 523, 523, 0, 0, 0.005f, 0.3f, 0.5f},
       {W::Square, 659, 659, 0, 0.1f, 0.005f, 0.3f, 0.5f},
       {W::Square, 784, 784, 0, 0.2f, 0.005f, 0.3f, 0.5f},
       {W::Square, 1047, 1047, 0, 0.3f, 0.005f, 0.9f, 0.6f}}}},
    {"alarm|siren|warning", "siren", 1, 0.5f, false,
     {{{W::Square, 700, 700, 0, 0, 0.01f, 0, 0.6f, 2, 0.25f},
       {W::Sine, 1400, 1400, 0, 0, 0.01f, 0, 0.3f, 2, 0.25f}}}},
    {"reload|magazine", "reload", 1.5f, 0.8f, false,
     {{{W::Hiss, 2000, 2000, 0, 0, 0.001f, 0.03f, 1},
       {W::Noise, 1200, 1200, 0, 0.35f, 0.01f, 0.06f, 0.8f},
       {W::Hiss, 2500, 2500, 0, 0.7f, 0.001f, 0.025f, 1},
       {W::Sine, 180, 120, 0.05f, 0.7f, 0.001f, 0.04f, 0.6f}}}},
    {"empty|dry", "dry click", 0.2f, 0.5f, false,
     {{{W::Hiss, 4000, 4000, 0, 0, 0.0005f, 0.008f, 1},
       {W::Square, 2200, 2200, 0, 0, 0.0005f, 0.01f, 0.3f}}}},
    {"ready|draw|equip|attach|gunpart|bolt", "bolt", 0.8f, 0.7f, false,
     {{{W::Hiss, 1800, 1800, 0, 0, 0.001f, 0.03f, 1},
       {W::Noise, 900, 900, 0, 0.15f, 0.01f, 0.08f, 0.6f},
       {W::Hiss, 2600, 2600, 0, 0.5f, 0.001f, 0.02f, 1},
       {W::Sine, 200, 140, 0.05f, 0.5f, 0.001f, 0.05f, 0.5f}}}},
    {"explo|destr|blast|boom|grenade|crash", "explosion", 2.5f, 0.85f, false,
     {{{W::Noise, 3000, 150, 1.0f, 0, 0.003f, 0.5f, 1},
       {W::Sine, 70, 28, 0.8f, 0, 0.002f, 0.45f, 0.9f},
       {W::Noise, 400, 120, 2.0f, 0.01f, 0.05f, 1.0f, 0.5f},
       {W::Hiss, 6000, 6000, 0, 0, 0.0005f, 0.02f, 0.4f}}}},
    {"impact|hit|thud", "impact", 0.5f, 0.7f, false,
     {{{W::Noise, 1500, 300, 0.1f, 0, 0.001f, 0.06f, 1},
       {W::Sine, 140, 60, 0.1f, 0, 0.001f, 0.08f, 0.8f}}}},
    {"flight|whiz|whoosh|fly", "whoosh", 2, 0.5f, false,
     {{{W::Noise, 400, 3000, 1.6f, 0, 1.2f, 0.5f, 0.6f},
       {W::Hiss, 3000, 3000, 0, 0, 1.2f, 0.5f, 0.3f}}}},
    {"shot|fire|gun|rifle|shoot|bang", "gunshot", 1, 0.8f, false,
     {{{W::Hiss, 8000, 8000, 0, 0, 0.0005f, 0.015f, 1},
       {W::Noise, 5000, 500, 0.25f, 0, 0.001f, 0.12f, 1},
       {W::Sine, 110, 40, 0.2f, 0, 0.001f, 0.12f, 0.9f},
       {W::Noise, 900, 300, 1.0f, 0, 0.02f, 0.45f, 0.25f}}}},
    {"shell|casing|brass", "tink", 0.3f, 0.5f, false,
     {{{W::Sine, 3300, 3300, 0, 0, 0.0005f, 0.05f, 1},
       {W::Sine, 5100, 5100, 0, 0, 0.0005f, 0.03f, 0.6f},
       {W::Sine, 3350, 3350, 0, 0.3f, 0.0005f, 0.03f, 0.5f}}}},
    {"foot|step|walk|run", "footstep", 0.3f, 0.5f, false,
     {{{W::Noise, 700, 200, 0.08f, 0, 0.003f, 0.05f, 1},
       {W::Sine, 90, 60, 0.05f, 0, 0.003f, 0.04f, 0.5f},
       {W::Hiss, 3000, 3000, 0, 0.05f, 0.002f, 0.02f, 0.15f}}}},
    {"jump|land", "thump", 0.4f, 0.6f, false,
     {{{W::Noise, 500, 150, 0.1f, 0, 0.003f, 0.1f, 1},
       {W::Sine, 80, 45, 0.1f, 0, 0.003f, 0.1f, 0.8f}}}},
    {"crouch|stand|cloth|rustle", "rustle", 0.3f, 0.4f, false,
     {{{W::Hiss, 2500, 2500, 0, 0, 0.04f, 0.08f, 1, 18, 0.6f},
       {W::Noise, 1200, 1200, 0, 0, 0.03f, 0.08f, 0.5f}}}},
    {"hurt|pain|grunt|scream", "grunt", 0.5f, 0.6f, false,
     {{{W::Saw, 200, 130, 0.35f, 0, 0.01f, 0.18f, 1, 7, 0.03f},
       {W::Saw, 300, 190, 0.35f, 0, 0.01f, 0.15f, 0.4f},
       {W::Noise, 900, 900, 0, 0, 0.01f, 0.1f, 0.3f}}}},
    {"rotor|chopper|heli|blade", "rotor", 2, 0.6f, true,
     {{{W::Noise, 500, 500, 0, 0, 0, 0, 1, 13, 0.85f},
       {W::Sine, 26, 26, 0, 0, 0, 0, 0.6f},
       {W::Saw, 52, 52, 0, 0, 0, 0, 0.25f},
       {W::Sine, 1400, 1400, 0, 0, 0, 0, 0.05f}}}},
    {"zoom|scope", "zoom", 0.3f, 0.4f, false,
     {{{W::Sine, 500, 1100, 0.15f, 0, 0.01f, 0.08f, 1},
       {W::Hiss, 3000, 3000, 0, 0, 0.001f, 0.03f, 0.3f}}}},
    {"click|button|tap", "ui click", 0.1f, 0.5f, false,
     {{{W::Square, 1800, 1800, 0, 0, 0.0005f, 0.012f, 0.6f},
       {W::Sine, 2600, 2600, 0, 0, 0.0005f, 0.02f, 1}}}},
    {"ambience|ambient|wind|bird", "ambience", 8, 0.25f, true,
     {{{W::Noise, 300, 300, 0, 0, 0, 0, 1, 0.25f, 0.6f},
       {W::Hiss, 4000, 4000, 0, 0, 0, 0, 0.05f, 0.5f, 0.8f},
       {W::Sine, 55, 55, 0, 0, 0, 0, 0.25f},
       {W::Sine, 82.5f, 82.5f, 0, 0, 0, 0, 0.15f}}}},
    {"music|menu|song|bed|theme|loop|selection", "chord bed", 8, 0.3f, true,
     {{{W::Sine, 220, 220, 0, 0, 0, 0, 1, 0.25f, 0.003f},
       {W::Sine, 277.2f, 277.2f, 0, 0, 0, 0, 0.8f, 0.375f, 0.003f},
       {W::Sine, 329.6f, 329.6f, 0, 0, 0, 0, 0.8f, 0.5f, 0.003f},
       {W::Sine, 110, 110, 0, 0, 0, 0, 0.6f}}}},
};

const Recipe kBlip = {"", "blip", 0.1f, 0.4f, false, {{{W::Sine, 880, 880, 0, 0, 0.001f, 0.03f, 1}}}};

bool matches(const char* patterns, std::string_view lowerName) {
    std::string_view rest(patterns);
    while (!rest.empty()) {
        size_t bar = rest.find('|');
        std::string_view word = rest.substr(0, bar);
        if (!word.empty() && lowerName.find(word) != std::string_view::npos) return true;
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    return false;
}

const Recipe& recipeOf(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Recipe& r : kRecipes)
        if (matches(r.patterns, lower)) return r;
    return kBlip;
}

// FNV-1a then splitmix64: a clip's noise and detune come from its name alone.
uint64_t nameSeed(std::string_view name) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

struct SplitMix {
    uint64_t state;
    uint64_t next() {
        uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Uniform in [-1, 1).
    float signedUnit() { return static_cast<float>(static_cast<double>(next() >> 11) * 0x1.0p-52 - 1.0); }
};

// sin(2 pi f t) one sample after another, by turning a unit vector: no
// call per sample, and the drift over a whole clip stays far below hearing.
struct Phasor {
    double c = 1, s = 0, turnC = 1, turnS = 0;
    Phasor(double hz, int rate) : turnC(std::cos(kTwoPi * hz / rate)), turnS(std::sin(kTwoPi * hz / rate)) {}
    double next() {
        const double value = s;
        const double nc = c * turnC - s * turnS;
        s = s * turnC + c * turnS;
        c = nc;
        return value;
    }
};

double lowPassCoefficient(double hz, int rate) { return 1.0 - std::exp(-kTwoPi * hz / rate); }

// A repeating clip is read round and round: every periodic part completes
// whole cycles in the period, or the seam would click once per turn.
float wholeCycles(float hz, double period) {
    if (hz <= 0 || period <= 0) return hz;
    return static_cast<float>(std::max(1.0, std::round(hz * period)) / period);
}

void renderLayer(const Layer& layerIn, const Recipe& recipe, double length, double detune, uint64_t seed,
                 int rate, std::vector<float>& out) {
    Layer l = layerIn;
    l.from = static_cast<float>(l.from * detune);
    l.to = static_cast<float>(l.to * detune);
    const double period = static_cast<double>(out.size()) / rate;
    if (recipe.repeats) {
        // Loops have no start and no end: no envelope, no sweep.
        l.at = 0;
        l.attack = l.decay = l.sweep = 0;
        if (l.wave != Wave::Noise && l.wave != Wave::Hiss) l.from = wholeCycles(l.from, period);
        l.wobbleHz = wholeCycles(l.wobbleHz, period);
    }
    const bool noise = l.wave == Wave::Noise || l.wave == Wave::Hiss;
    const size_t first = static_cast<size_t>(std::llround(l.at * length * rate));
    const bool sweeps = l.sweep > 0 && l.to > 0 && l.from > 0;
    // Running products instead of exp, pow and sin per sample: a long bed is
    // made on the frame loop the first time it plays.
    const double sweepFactor = sweeps ? std::pow(static_cast<double>(l.to) / l.from, 1.0 / (l.sweep * rate)) : 1;
    const double decayFactor = l.decay > 0 ? std::exp(-1.0 / (l.decay * rate)) : 1;
    Phasor wobble(l.wobbleHz, rate);
    Phasor steadyTone(noise || sweeps || l.wobble > 0 || l.wave != Wave::Sine ? 0 : l.from, rate);
    const bool steadySine = l.wave == Wave::Sine && !sweeps && l.wobble <= 0;
    SplitMix rng{seed};
    double phase = 0, low = 0, hz = l.from, decay = 1;
    double coefficient = lowPassCoefficient(l.from, rate);
    const size_t attackFrames = static_cast<size_t>(l.attack * rate);
    const size_t sweepFrames = sweeps ? static_cast<size_t>(l.sweep * rate) : 0;
    for (size_t i = first; i < out.size(); ++i) {
        const size_t k = i - first;
        if (k < sweepFrames) {
            hz *= sweepFactor;
            if (noise) coefficient = lowPassCoefficient(hz, rate);
        }
        double envelope = 1;
        if (k < attackFrames) {
            envelope = static_cast<double>(k) / static_cast<double>(attackFrames);
        } else if (l.decay > 0) {
            decay *= decayFactor;
            envelope = decay;
            if (envelope < 1e-5) break;  // inaudible from here on
        }
        const double w = l.wobbleHz > 0 ? wobble.next() : 0;
        double x = 0;
        if (noise) {
            const double white = rng.signedUnit();
            low += coefficient * (white - low);
            x = l.wave == Wave::Noise ? low : white - low;
            envelope *= 1.0 - l.wobble * (0.5 + 0.5 * w);
        } else if (steadySine) {
            x = steadyTone.next();
        } else {
            phase += hz * (1.0 + l.wobble * w) / rate;
            phase -= std::floor(phase);
            switch (l.wave) {
                case Wave::Sine: x = std::sin(kTwoPi * phase); break;
                case Wave::Square: x = phase < 0.5 ? 1.0 : -1.0; break;
                default: x = 2.0 * phase - 1.0; break;  // saw
            }
        }
        out[i] += static_cast<float>(x * envelope * l.gain);
    }
}

std::unique_ptr<SynthClip> synthesise(const AudioClip& clip, int rate) {
    const Recipe& recipe = recipeOf(clip.name);
    auto made = std::make_unique<SynthClip>();
    made->name = clip.name;
    made->clipLength = clip.length;
    made->length = clip.length > 0 ? clip.length : recipe.naturalLength;
    made->sampleRate = rate;
    made->repeats = recipe.repeats;
    made->recipe = recipe.name;
    const double stored = recipe.repeats ? std::min<double>(made->length, recipe.naturalLength)
                                         : std::min(made->length, ClipSynth::kMaxStoredSeconds);
    made->samples.assign(static_cast<size_t>(std::max<long long>(1, std::llround(stored * rate))), 0.0f);

    SplitMix seeds{nameSeed(clip.name)};
    // Footstep1 and Footstep2 are the same step a few percent apart.
    const double detune = 1.0 + 0.1 * (static_cast<double>(seeds.next() >> 11) * 0x1.0p-53 - 0.5);
    for (const Layer& layer : recipe.layers) {
        const uint64_t layerSeed = seeds.next();
        if (layer.gain > 0) renderLayer(layer, recipe, made->length, detune, layerSeed, rate, made->samples);
    }

    float peak = 0;
    for (float s : made->samples) peak = std::max(peak, std::fabs(s));
    if (peak > 0) {
        const float scale = recipe.level / peak;
        for (float& s : made->samples) s *= scale;
    }
    if (!recipe.repeats) {
        // Whatever is left where the stored clip ends fades out instead of clicking.
        const size_t fade = std::min<size_t>(made->samples.size(), static_cast<size_t>(rate / 300));
        for (size_t i = 0; i < fade; ++i)
            made->samples[made->samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    return made;
}

}  // namespace

ClipSynth::ClipSynth(int sampleRate) : sampleRate_(std::clamp(sampleRate, 8000, 192000)) {}

const char* ClipSynth::recipeFor(std::string_view clipName) { return recipeOf(clipName).name; }

const SynthClip& ClipSynth::get(const AudioClip& clip) {
    auto it = cache_.find(clip.name);
    if (it == cache_.end()) it = cache_.emplace(clip.name, std::vector<std::unique_ptr<SynthClip>>{}).first;
    for (const auto& made : it->second)
        if (made->clipLength == clip.length) return *made;
    it->second.push_back(synthesise(clip, sampleRate_));
    return *it->second.back();
}

void ClipSynth::prepareRegistered() {
    for (const std::string& name : AudioClips::names())
        if (auto clip = AudioClips::find(name)) get(*clip);
}

}  // namespace engine
