#pragma once
// The simulated mobile ads SDK: interstitial objects, one per load, and the
// one rewarded-video object the SDK shares with everyone. Events come on the
// frame loop, in a later frame than the call that caused them.
//
// Reach it through the world: world.service<MobileAds>().

#include <memory>
#include <string>

#include "platform/device/AdNetwork.h"

namespace engine {

// A plain request; the simulation reads nothing from it.
struct AdRequest {};

struct AdReward {
    double amount = 1;
    std::string type = "coins";
};

class MobileAds;

class MobileInterstitial : public std::enable_shared_from_this<MobileInterstitial> {
public:
    AdSignal<> onAdLoaded;
    AdSignal<const std::string&> onAdFailedToLoad;
    AdSignal<> onAdOpening;
    AdSignal<> onAdClosed;
    AdSignal<> onAdLeftApplication;

    const std::string& unitId() const { return unitId_; }
    // Ignored while a load is under way or the ad is loaded or shown.
    void load(const AdRequest& request);
    bool isLoaded() const { return state_ == State::loaded; }
    // Ignored (with a warning) unless loaded.
    void show();
    // No event of this ad is delivered afterwards; an ad on screen stays
    // until closed, but its close is not reported.
    void destroy();
    bool destroyed() const { return state_ == State::destroyed; }

    MobileInterstitial(MobileAds& sdk, std::string unitId) : sdk_(sdk), unitId_(std::move(unitId)) {}

private:
    friend class MobileAds;
    enum class State { idle, loading, loaded, shown, destroyed };
    MobileAds& sdk_;
    std::string unitId_;
    State state_ = State::idle;
};

class MobileRewardedVideo {
public:
    AdSignal<> onAdLoaded;
    AdSignal<const std::string&> onAdFailedToLoad;
    AdSignal<> onAdOpening;
    AdSignal<> onAdStarted;
    AdSignal<const AdReward&> onAdRewarded;
    AdSignal<> onAdClosed;
    AdSignal<> onAdLeftApplication;

    // One video at a time: a load while another is under way is ignored
    // (that load's answer serves both); a load while one is loaded answers
    // "loaded" again in a later frame without a new request.
    void load(const AdRequest& request, const std::string& unitId);
    bool isLoaded() const { return state_ == State::loaded; }
    // Ignored (with a warning) unless loaded.
    void show();

    explicit MobileRewardedVideo(MobileAds& sdk) : sdk_(sdk) {}

private:
    friend class MobileAds;
    enum class State { idle, loading, loaded, shown };
    MobileAds& sdk_;
    State state_ = State::idle;
};

class MobileAds : public AdNetwork {
public:
    explicit MobileAds(World& world);

    void initialize(const std::string& appId);
    bool initialized() const { return initialized_; }
    std::shared_ptr<MobileInterstitial> createInterstitial(const std::string& unitId);
    MobileRewardedVideo& rewardedVideo() { return rewarded_; }

private:
    friend class MobileInterstitial;
    friend class MobileRewardedVideo;
    void loadInterstitial(MobileInterstitial& ad);
    void showInterstitial(MobileInterstitial& ad);
    void loadRewarded(const std::string& unitId);
    void showRewarded();

    bool initialized_ = false;
    MobileRewardedVideo rewarded_{*this};
};

}  // namespace engine
