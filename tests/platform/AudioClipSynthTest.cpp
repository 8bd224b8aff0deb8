/*
 * Checks that ClipSynth makes each sound from a clip's name and length alone. The name picks a
 * recipe, get builds the samples at the synth's rate on first use and hands back the same stored
 * clip afterwards, and prepareRegistered does that work ahead of time. The tests compare sample
 * counts, lengths and contents, and count allocations to see when a clip is really made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/ClipSynth.h"
#include "support/AllocationCount.h"

using namespace engine;

TEST(AudioClipSynth, TheGamesClipNamesFindTheirSound) {
    struct Case {
        const char* clip;
        const char* recipe;
    };
    // The word for the sound decides, not the thing making it: the two Helicopter names give an
    // explosion and a gunshot. A name with no known word, the empty one included, falls back to
    // the blip.
    const Case cases[] = {
        {"SniperShot", "gunshot"},          {"SniperReload", "reload"},
        {"SniperEmpty", "dry click"},       {"SniperReady", "bolt"},
        {"GunAttach", "bolt"},              {"BulletImpact", "impact"},
        {"BulletFlight", "whoosh"},         {"BonusBoardHit", "bell"},
        {"LevelFailJingle", "falling notes"}, {"LevelCompleteJingle", "fanfare"},
        {"ResumePageAlarm", "siren"},       {"ScopeZoomIn", "zoom"},
        {"Footstep2", "footstep"},          {"ShellDrop1", "tink"},
        {"StandUp", "rustle"},              {"CivilianHurt", "grunt"},
        {"ChopperRotor", "rotor"},          {"HelicopterExplosion", "explosion"},
        {"HelicopterGunfire", "gunshot"},   {"Ambience_Theme_2", "ambience"},
        {"MenuMusic", "chord bed"},         {"ButtonClick", "ui click"},
        {"Unused", "blip"},                 {"", "blip"},
    };
    for (const Case& c : cases) EXPECT_STREQ(ClipSynth::recipeFor(c.clip), c.recipe) << c.clip;
}

TEST(AudioClipSynth, ClipsAreMadeFromTheirNameAloneAtTheirLength) {
    // Two separate synths, so that equal samples cannot come from a shared store.
    ClipSynth a(48000), b(48000);
    struct Case {
        AudioClip clip;
        double seconds;  // how long it sounds
    };
    const Case cases[] = {
        {{"SniperShot", 1.0}, 1.0},
        {{"Footstep1", 0.3}, 0.3},
        {{"ChopperRotor", 5.0}, 5.0},   // a 2 s period read round
        {{"LevelCompleteJingle", 0}, 3},  // no length named: the recipe's own
        {{"no such sound", 0.25}, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip.name);
        const SynthClip& x = a.get(c.clip);
        EXPECT_EQ(&x, &a.get(c.clip)) << "made once";
        EXPECT_EQ(x.samples, b.get(c.clip).samples) << "the same name sounds the same anywhere";
        EXPECT_DOUBLE_EQ(x.length, c.seconds);
        // A repeating clip stores one period and not its full length, so the count is checked on
        // the others: 0.3 s at 48000 gives 14400 samples.
        if (!x.repeats) {
            EXPECT_EQ(x.samples.size(), size_t(std::lround(c.seconds * 48000)));
        }
        float peak = 0;
        for (float s : x.samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.2f) << "never silent";
        EXPECT_LE(peak, 1.0f);
    }
    EXPECT_NE(a.get({"Footstep1", 0.3}).samples, a.get({"Footstep2", 0.3}).samples)
        << "two steps are two steps";

    // Name and length together identify a stored clip, so 0.5 s gives 24000 samples of its own
    // beside the 48000 of the first.
    const SynthClip& shortShot = a.get({"SniperShot", 0.5});
    EXPECT_EQ(shortShot.samples.size(), 24000u) << "another length, another clip";
    EXPECT_EQ(a.get({"SniperShot", 1.0}).samples.size(), 48000u) << "the first one is kept";
}

TEST(AudioClipSynth, LongOneOffClipsStopStoringButKeepTheirLength) {
    ClipSynth synth(8000);
    const SynthClip& c = synth.get({"SniperReload", 100});
    EXPECT_EQ(c.samples.size(), size_t(ClipSynth::kMaxStoredSeconds * 8000));
    // The length still counts in full, 800000 frames at this rate, and a read beyond the stored
    // part gives silence.
    EXPECT_DOUBLE_EQ(c.frames(), 100.0 * 8000);
    EXPECT_EQ(c.at(size_t(50 * 8000)), 0.0f);
}

TEST(AudioClipSynth, RegisteredClipsCanBeMadeAheadOfTheirFirstPlay) {
    const AudioClip shot = AudioClips::add("test_prepared_shot", 0.4);
    const AudioClip bed = AudioClips::add("test_prepared_music", 30);
    ClipSynth synth(16000);
    // The clips must be registered before this call, and the allocation count is taken after it,
    // so that both gets are measured as plain lookups.
    synth.prepareRegistered();
    const long before = testsupport::allocationCount();
    const SynthClip& a = synth.get(shot);
    const SynthClip& b = synth.get(bed);
    EXPECT_EQ(testsupport::allocationCount(), before) << "already made";
    EXPECT_EQ(a.samples.size(), 6400u);
    EXPECT_STREQ(b.recipe, "chord bed");
}
