#pragma once
// The simulated EngineAds SDK: it keeps its own placements loaded (an
// interstitial one and a rewarded one, from the settings), and each show
// answers once, in a later frame, with a result code.
//
// Reach it through the world: world.service<EngineAds>().

#include <functional>
#include <map>
#include <string>

#include "platform/device/AdNetwork.h"

namespace engine {

enum class EngineAdsResult { Failed = 0, Skipped = 1, Finished = 2 };

class EngineAds : public AdNetwork {
public:
    using ResultCallback = std::function<void(EngineAdsResult)>;

    explicit EngineAds(World& world);

    // ads.engineads.supported.
    bool isSupported() const;
    // Starts loading both placements; refused on an unsupported device.
    void initialize(const std::string& gameId);
    bool isInitialized() const { return initialized_; }
    // The interstitial placement.
    bool isReady() const;
    bool isReady(const std::string& placementId) const;
    // Show the interstitial placement, or a named one. An unknown or unready
    // placement, or one asked for while an ad is up, answers Failed.
    void show(ResultCallback callback);
    void show(const std::string& placementId, ResultCallback callback);

private:
    enum class State { loading, ready, shown };
    void load(const std::string& placementId);
    void answer(const ResultCallback& callback, EngineAdsResult result);

    bool initialized_ = false;
    std::string interstitialPlacement_;
    std::map<std::string, State, std::less<>> placements_;
};

}  // namespace engine
