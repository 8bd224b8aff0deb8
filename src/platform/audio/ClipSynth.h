#pragma once
// The game ships no sound files: every clip is made from its name. One
// table of recipes (a noise burst with an envelope, filtered noise, tone
// sweeps, a looped chord bed ...) is matched against the clip's name, the
// first recipe whose pattern appears in it wins, and a name nothing matches
// gets a short neutral blip. The result depends on the name alone (its own
// seed, never the game's random generator), so hearing a clip changes
// nothing a headless run prints.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

// One clip's samples, mono, at the synthesiser's rate.
struct SynthClip {
    std::string name;
    double clipLength = 0;  // as the clip names it (0: none named)
    double length = 0;      // seconds it sounds: the clip's, else the recipe's own
    int sampleRate = 0;
    // Recipes that loop (rotor, beds) store one seamless period and are read
    // round and round; the rest store the clip from its start, silent past
    // what is stored.
    bool repeats = false;
    std::vector<float> samples;
    const char* recipe = "";

    double frames() const { return length * sampleRate; }
    float at(size_t frame) const {
        if (samples.empty()) return 0;
        if (repeats) return samples[frame % samples.size()];
        return frame < samples.size() ? samples[frame] : 0.0f;
    }
};

class ClipSynth {
public:
    // No clip stores more than this; a longer one-off clip falls silent after it.
    static constexpr double kMaxStoredSeconds = 12;

    explicit ClipSynth(int sampleRate = 48000);
    int sampleRate() const { return sampleRate_; }

    // Made on first use and kept: the reference stays valid as long as the
    // synthesiser, also when the same name is later registered with
    // another length (that one gets an entry of its own).
    const SynthClip& get(const AudioClip& clip);
    // Makes every clip registered so far that is not made yet, so none of
    // them costs a frame the first time it plays (a scene load hides this).
    void prepareRegistered();
    // The recipe a clip name gets, for tests and for a developer asking why
    // something sounds the way it does.
    static const char* recipeFor(std::string_view clipName);

private:
    int sampleRate_;
    std::map<std::string, std::vector<std::unique_ptr<SynthClip>>, std::less<>> cache_;
};

}  // namespace engine
