/*
 * Keeps placements in a cycle held in one map: loading, ready, shown, and loading again once the
 * page closes. initialize starts the cycle for the two configured placements, load posts the
 * answer that ends each wait, and show opens the page for a ready one. Show results go through
 * answer, which posts them so that the callback does not run inside show.
 */
#include "platform/device/EngineAds.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace engine {

EngineAds::EngineAds(World& world) : AdNetwork(world, "ads.engineads", "EngineAds") {}

bool EngineAds::isSupported() const { return Settings::current().getBool("ads.engineads.supported"); }

void EngineAds::initialize(const std::string& gameId) {
    if (!isSupported()) {
        Log::warning("EngineAds: this device is not supported; not initialised");
        return;
    }
    // A second call must not load again: that would throw a ready placement back to loading.
    if (initialized_) return;
    initialized_ = true;
    Log::info("EngineAds initialised for game {}", maskIdentifier(gameId));
    const Settings& s = Settings::current();
    interstitialPlacement_ = s.getString("ads.engineads.interstitial_placement_id");
    load(interstitialPlacement_);
    load(s.getString("ads.engineads.rewarded_placement_id"));
}

void EngineAds::load(const std::string& placementId) {
    // A placement with no id gets no map entry, so it is simply not ready.
    if (placementId.empty()) return;
    placements_[placementId] = State::loading;
    const AdNetworkModel m = model();
    const bool filled = fills();
    post(m.loadSeconds, [this, placementId, filled, message = m.noFillMessage] {
        auto it = placements_.find(placementId);
        // If both settings name the same placement, two answers are pending for it; once one has
        // made it ready, the other is dropped here.
        if (it == placements_.end() || it->second != State::loading) return;
        if (filled) {
            it->second = State::ready;
            return;
        }
        // The SDK keeps trying on its own; the game only sees readiness.
        Log::info("EngineAds: placement {}: {}", maskIdentifier(placementId), message);
        // Draws a new fill and waits loadSeconds again, repeating until one succeeds.
        load(placementId);
    });
}

bool EngineAds::isReady() const { return isReady(interstitialPlacement_); }

bool EngineAds::isReady(const std::string& placementId) const {
    auto it = placements_.find(placementId);
    return it != placements_.end() && it->second == State::ready;
}

void EngineAds::answer(const ResultCallback& callback, EngineAdsResult result) {
    post(0, [callback, result] {
        if (callback) callback(result);
    });
}

void EngineAds::show(ResultCallback callback) { show(interstitialPlacement_, std::move(callback)); }

void EngineAds::show(const std::string& placementId, ResultCallback callback) {
    auto it = placements_.find(placementId);
    if (!initialized_ || it == placements_.end() || it->second != State::ready) {
        Log::info("EngineAds: placement {} is not ready", maskIdentifier(placementId));
        answer(callback, EngineAdsResult::Failed);
        return;
    }
    // Any placement other than the interstitial one is played as a video.
    const bool video = placementId != interstitialPlacement_;
    ShowCalls calls;
    calls.closed = [this, placementId, callback](bool complete) {
        answer(callback, complete ? EngineAdsResult::Finished : EngineAdsResult::Skipped);
        // Closing starts the next load, so the game need not ask for one.
        load(placementId);
    };
    if (!openPage(video, std::move(calls))) {
        answer(callback, EngineAdsResult::Failed);
        return;
    }
    // Marked only after the page opened; a refused open answers Failed and leaves the placement
    // ready.
    it->second = State::shown;
}

}  // namespace engine
