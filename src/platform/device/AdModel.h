#pragma once
// How a simulated ad network behaves: how often it fills, how long a load
// takes, what it says when it has nothing, how long an ad stays up and what
// the person in front of it does. Each network reads its own table of
// settings ([ads.admob], [ads.engineads], [ads.audience]) every time it uses
// them, so a change made at run time (Settings::set, the driver's `setting`)
// applies to the next load or show. Each network draws from its own seeded
// generator, so one network's draws never shift another's, nor the game's.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Settings;

// What the viewer does with an ad on screen.
enum class AdViewer {
    random,      // watch, close early or skip with the model's chances
    watch,       // a video to its end; an interstitial for its full time
    closeEarly,  // somewhere in the middle of a video
    skip,        // as soon as the skip button shows
    player,      // nobody: the ad stays until its close button is pressed
};

struct AdNetworkModel {
    double fillRate = 1;            // 0..1
    double loadSeconds = 1;         // unscaled game seconds from load to its answer
    std::string noFillMessage = "No fill";
    double interstitialSeconds = 5;  // on screen before the viewer closes it
    double videoSeconds = 15;        // length of a rewarded video
    AdViewer viewer = AdViewer::random;
    double watchChance = 0.8;       // with viewer random; skip takes what the two leave
    double closeEarlyChance = 0.1;
    std::int64_t seed = 1;

    // The table under `prefix` ("ads.admob"); a bad viewer name falls back
    // to random with a warning.
    static AdNetworkModel fromSettings(std::string_view prefix);
};

std::string_view adViewerName(AdViewer v);
bool parseAdViewer(std::string_view text, AdViewer& out);

// Declares the three tables with their ranges (run once at start-up).
void declareAdSettings(Settings& settings);

// Enough of an identifier to tell two apart in a log, never the whole of it.
std::string maskIdentifier(std::string_view id);

// A seeded stream of [0, 1) numbers, reseeded when the model's seed changes.
class AdDice {
public:
    double roll(std::int64_t seed);

private:
    std::mt19937_64 engine_;
    std::int64_t seed_ = 0;
    bool seeded_ = false;
};

// An SDK event: every subscriber runs, in the order they subscribed.
template <class... A>
class AdSignal {
public:
    int subscribe(std::function<void(A...)> f) {
        listeners_.emplace_back(++lastId_, std::move(f));
        return lastId_;
    }
    void unsubscribe(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void clear() { listeners_.clear(); }
    void emit(A... args) const {
        // A copy: a listener may subscribe, unsubscribe or destroy the ad.
        auto copy = listeners_;
        for (auto& l : copy) l.second(args...);
    }

private:
    std::vector<std::pair<int, std::function<void(A...)>>> listeners_;
    int lastId_ = 0;
};

}  // namespace engine
