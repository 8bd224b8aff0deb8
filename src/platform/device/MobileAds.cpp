/*
 * Simulates AdMob interstitials and rewarded videos on top of AdNetwork. A load is answered after
 * the model's delay, and events are emitted from posted calls, not from inside load() or show().
 * An ad goes from idle through loading to loaded, and show() proceeds only from loaded.
 * Interstitials are shared objects which posted calls hold weakly; the rewarded video is a single
 * member of MobileAds. initialize() has to come before a load, or that load fails.
 */
#include "platform/device/MobileAds.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

MobileAds::MobileAds(World& world) : AdNetwork(world, "ads.admob", "AdMob") {}

void MobileAds::initialize(const std::string& appId) {
    initialized_ = true;
    Log::info("AdMob initialised for {}", maskIdentifier(appId));
}

// Shared ownership is required: loading and showing call shared_from_this() on the ad.
std::shared_ptr<MobileInterstitial> MobileAds::createInterstitial(const std::string& unitId) {
    return std::make_shared<MobileInterstitial>(*this, unitId);
}

// Outside idle this returns without any event. A failed load goes back to idle, so it can be tried
// again.
void MobileInterstitial::load(const AdRequest&) {
    if (state_ != State::idle) return;
    sdk_.loadInterstitial(*this);
}

void MobileInterstitial::show() {
    if (state_ != State::loaded) {
        Log::warning("AdMob: interstitial {} is not loaded; show ignored", maskIdentifier(unitId_));
        return;
    }
    sdk_.showInterstitial(*this);
}

// Calls already posted still run, but find the ad destroyed and emit nothing.
void MobileInterstitial::destroy() { state_ = State::destroyed; }

void MobileAds::loadInterstitial(MobileInterstitial& ad) {
    ad.state_ = MobileInterstitial::State::loading;
    // The outcome is settled at the request, not on delivery: initialising while the load is under
    // way does not rescue it.
    const AdNetworkModel m = model();
    const bool filled = initialized_ && fills();
    const std::string message = initialized_ ? m.noFillMessage : "Mobile ads SDK not initialised";
    std::weak_ptr<MobileInterstitial> weak = ad.shared_from_this();
    post(m.loadSeconds, [weak, filled, message] {
        auto a = weak.lock();
        if (!a || a->destroyed()) return;
        if (filled) {
            // The state changes before the event, so a handler may call show() straight away, or
            // load() again after a failure.
            a->state_ = MobileInterstitial::State::loaded;
            a->onAdLoaded.emit();
        } else {
            a->state_ = MobileInterstitial::State::idle;
            a->onAdFailedToLoad.emit(message);
        }
    });
}

void MobileAds::showInterstitial(MobileInterstitial& ad) {
    std::weak_ptr<MobileInterstitial> weak = ad.shared_from_this();
    // Events of a destroyed ad are dropped, as the SDK drops its listeners.
    auto live = [weak]() -> std::shared_ptr<MobileInterstitial> {
        auto a = weak.lock();
        return a && !a->destroyed() ? a : nullptr;
    };
    ShowCalls calls;
    // Closing leaves the state at shown, unlike the rewarded video, so a further showing takes a
    // new interstitial.
    calls.closed = [this, live](bool) {
        post(0, [live] {
            if (auto a = live()) a->onAdClosed.emit();
        });
    };
    calls.clicked = [this, live] {
        post(0, [live] {
            if (auto a = live()) a->onAdLeftApplication.emit();
        });
    };
    // When no page opens, the ad stays loaded and emits nothing, so show() can be called again.
    if (!openPage(false, std::move(calls))) return;
    ad.state_ = MobileInterstitial::State::shown;
    post(0, [live] {
        if (auto a = live()) a->onAdOpening.emit();
    });
}

void MobileRewardedVideo::load(const AdRequest&, const std::string& unitId) {
    switch (state_) {
        case State::loading:
            Log::info("AdMob: a rewarded video is already loading; this load waits for it");
            return;
        case State::loaded:
            // Repeats the event for a video already in hand, whatever `unitId` says. The state is
            // checked again because show() may have run before the posted call.
            sdk_.post(0, [this] {
                if (state_ == State::loaded) onAdLoaded.emit();
            });
            return;
        case State::shown:
            Log::warning("AdMob: a rewarded video is on screen; load ignored");
            return;
        case State::idle: sdk_.loadRewarded(unitId); return;
    }
}

void MobileRewardedVideo::show() {
    if (state_ != State::loaded) {
        Log::warning("AdMob: no rewarded video loaded; show ignored");
        return;
    }
    sdk_.showRewarded();
}

// The unit only appears in the log line; it has no part in whether the request is filled.
void MobileAds::loadRewarded(const std::string& unitId) {
    rewarded_.state_ = MobileRewardedVideo::State::loading;
    const AdNetworkModel m = model();
    const bool filled = initialized_ && fills();
    const std::string message = initialized_ ? m.noFillMessage : "Mobile ads SDK not initialised";
    Log::info("AdMob: rewarded video requested for {}", maskIdentifier(unitId));
    post(m.loadSeconds, [this, filled, message] {
        if (filled) {
            rewarded_.state_ = MobileRewardedVideo::State::loaded;
            rewarded_.onAdLoaded.emit();
        } else {
            rewarded_.state_ = MobileRewardedVideo::State::idle;
            rewarded_.onAdFailedToLoad.emit(message);
        }
    });
}

void MobileAds::showRewarded() {
    ShowCalls calls;
    // The reward depends on videoEnded alone; closing the page does not grant it.
    calls.videoEnded = [this] { post(0, [this] { rewarded_.onAdRewarded.emit(AdReward{}); }); };
    calls.closed = [this](bool) {
        // Idle before the event runs: a handler that loads the next video
        // from its close handler gets a fresh request.
        rewarded_.state_ = MobileRewardedVideo::State::idle;
        post(0, [this] { rewarded_.onAdClosed.emit(); });
    };
    calls.clicked = [this] { post(0, [this] { rewarded_.onAdLeftApplication.emit(); }); };
    if (!openPage(true, std::move(calls))) return;
    rewarded_.state_ = MobileRewardedVideo::State::shown;
    // Both events share one posted call, which keeps opening ahead of started.
    post(0, [this] {
        rewarded_.onAdOpening.emit();
        rewarded_.onAdStarted.emit();
    });
}

}  // namespace engine
