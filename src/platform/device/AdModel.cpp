/*
 * Holds the settings behind the simulated ad networks and turns them into usable values. A static
 * initializer declares one table of keys per network with defaults and ranges; fromSettings later
 * reads a table back into an AdNetworkModel, replacing an unknown viewer name and scaling chances
 * that add up to more than 1. Beside this, one helper shortens identifiers for logs, and the dice
 * turn a seed into a repeatable stream of numbers to compare with those chances.
 */
#include "platform/device/AdModel.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace engine {

namespace {

struct NetworkDefaults {
    const char* prefix;
    const char* name;
    double fillRate;
    double loadSeconds;
    const char* noFillMessage;
    int seed;
};

// The first column has to equal the prefix passed to fromSettings, since both sides build their
// keys from it. The last column gives each network a different default seed, so their streams
// differ.
constexpr NetworkDefaults kNetworks[] = {
    {"ads.admob", "AdMob", 0.9, 2.0, "No fill", 11},
    {"ads.engineads", "EngineAds", 0.8, 3.0, "No ads available for this placement", 22},
    {"ads.audience", "Audience Network", 0.7, 2.5, "No fill (1001)", 33},
};

std::string key(std::string_view prefix, std::string_view name) {
    std::string k(prefix);
    k += '.';
    k += name;
    return k;
}

// The comma operator drops the void result and yields true, which lets the declaration run as an
// initializer. kNetworks is constexpr and so is ready before this runs; Settings::current() has to
// work this early too.
const bool g_declared = (declareAdSettings(Settings::current()), true);

}  // namespace

void declareAdSettings(Settings& s) {
    for (const NetworkDefaults& n : kNetworks) {
        const std::string who = n.name;
        s.declare(key(n.prefix, "fill_rate"), n.fillRate, who + " simulation: chance that a load fills (0 to 1)", 0.0, 1.0);
        s.declare(key(n.prefix, "load_seconds"), n.loadSeconds, who + " simulation: game seconds from a load to its answer", 0.0,
                  600.0);
        s.declare(key(n.prefix, "no_fill_message"), n.noFillMessage, who + " simulation: the message of a load that did not fill");
        s.declare(key(n.prefix, "interstitial_seconds"), 5.0,
                  who + " simulation: seconds an interstitial stays on screen before the viewer closes it", 0.0, 600.0);
        s.declare(key(n.prefix, "video_seconds"), 15.0, who + " simulation: length of a rewarded video in seconds", 0.5, 600.0);
        s.declare(key(n.prefix, "viewer"), "random",
                  who + " simulation: what the viewer does: random, watch, close_early, skip or player (waits for the close button)");
        s.declare(key(n.prefix, "watch_chance"), 0.8, who + " simulation: with viewer random, chance of watching to the end", 0.0,
                  1.0);
        s.declare(key(n.prefix, "close_early_chance"), 0.1,
                  who + " simulation: with viewer random, chance of closing a video early (skip takes the rest)", 0.0, 1.0);
        s.declare(key(n.prefix, "seed"), std::int64_t(n.seed), who + " simulation: seed of its own random draws", std::int64_t(0),
                  std::int64_t(2147483647));
    }
    // Identifiers are the publisher's; these are plausible test values.
    s.declare("ads.admob.interstitial_unit_id", "ca-app-pub-0000000000000000/1000000001", "AdMob interstitial unit identifier");
    s.declare("ads.admob.rewarded_unit_id", "ca-app-pub-0000000000000000/1000000002", "AdMob rewarded video unit identifier");
    s.declare("ads.engineads.game_id", "1000001", "EngineAds game identifier");
    s.declare("ads.engineads.interstitial_placement_id", "video", "EngineAds placement of interstitials");
    s.declare("ads.engineads.rewarded_placement_id", "rewardedVideo", "EngineAds placement of rewarded videos");
    s.declare("ads.engineads.supported", true, "EngineAds simulation: whether the device is supported");
    s.declare("ads.audience.validation_rate", 1.0,
              "Audience Network simulation: chance that the server validates a watched rewarded video", 0.0, 1.0);
    s.declare("ads.audience.interstitial_placement_id", "100000000000001_200000000000001",
              "Audience Network interstitial placement identifier");
    s.declare("ads.audience.rewarded_placement_id", "100000000000001_200000000000002",
              "Audience Network rewarded video placement identifier");
}

std::string_view adViewerName(AdViewer v) {
    switch (v) {
        case AdViewer::random: return "random";
        case AdViewer::watch: return "watch";
        case AdViewer::closeEarly: return "close_early";
        case AdViewer::skip: return "skip";
        case AdViewer::player: return "player";
    }
    return "random";
}

// Compares against adViewerName, so the spellings live in one place; a viewer added to the enum
// must also join this list to be accepted. The match is exact, so "Watch" fails, and on failure
// `out` keeps its old value.
bool parseAdViewer(std::string_view text, AdViewer& out) {
    for (AdViewer v : {AdViewer::random, AdViewer::watch, AdViewer::closeEarly, AdViewer::skip, AdViewer::player})
        if (adViewerName(v) == text) {
            out = v;
            return true;
        }
    return false;
}

AdNetworkModel AdNetworkModel::fromSettings(std::string_view prefix) {
    const Settings& s = Settings::current();
    AdNetworkModel m;
    m.fillRate = s.getDouble(key(prefix, "fill_rate"));
    m.loadSeconds = s.getDouble(key(prefix, "load_seconds"));
    m.noFillMessage = s.getString(key(prefix, "no_fill_message"));
    m.interstitialSeconds = s.getDouble(key(prefix, "interstitial_seconds"));
    m.videoSeconds = s.getDouble(key(prefix, "video_seconds"));
    const std::string viewer = s.getString(key(prefix, "viewer"));
    if (!parseAdViewer(viewer, m.viewer)) {
        Log::warning("{}.viewer \"{}\" is not random, watch, close_early, skip or player; random is used", prefix, viewer);
        m.viewer = AdViewer::random;
    }
    m.watchChance = s.getDouble(key(prefix, "watch_chance"));
    m.closeEarlyChance = s.getDouble(key(prefix, "close_early_chance"));
    if (m.watchChance + m.closeEarlyChance > 1) {
        // Each is in range alone; together they are scaled to share the whole.
        const double sum = m.watchChance + m.closeEarlyChance;
        // With watch 0.9 and early close 0.3 the sum is 1.2, which gives 0.75 and 0.25 and leaves
        // nothing for skip. The sum sits in a local because the first division changes one of its
        // terms.
        m.watchChance /= sum;
        m.closeEarlyChance /= sum;
    }
    m.seed = s.getInt(key(prefix, "seed"));
    (void)g_declared;
    return m;
}

// Up to four characters become as many stars, since showing the last four would reveal the whole;
// "1000001" becomes an ellipsis and "0001".
std::string maskIdentifier(std::string_view id) {
    if (id.size() <= 4) return std::string(id.size(), '*');
    return "…" + std::string(id.substr(id.size() - 4));
}

// seed_ starts at 0, so without seeded_ a first roll with seed 0 would skip the seeding. The same
// seed continues the stream; a different one restarts it, even if it was used before. The shift
// keeps 53 of 64 bits, so the largest result is just under 1: a chance of 1 tested with `<` always
// succeeds and a chance of 0 never does.
double AdDice::roll(std::int64_t seed) {
    if (!seeded_ || seed != seed_) {
        engine_.seed(static_cast<std::uint64_t>(seed));
        seed_ = seed;
        seeded_ = true;
    }
    // 53 random bits, the same on every standard library.
    return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace engine
