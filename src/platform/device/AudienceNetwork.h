#pragma once
// The simulated Audience Network SDK: one interstitial or rewarded ad object
// per placement and load, registered with a scene object; its events are
// dropped once that object is gone or the ad is disposed. Events come on
// the frame loop, in a later frame than the call that caused them.
//
// Reach it through the world: world.service<AudienceNetwork>().

#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/device/AdNetwork.h"

namespace engine {

class AudienceNetwork;
class GameObject;

class AudienceAd : public std::enable_shared_from_this<AudienceAd> {
public:
    AdSignal<> onDidLoad;
    AdSignal<const std::string&> onDidFailWithError;
    AdSignal<> onWillLogImpression;
    AdSignal<> onDidClick;
    AdSignal<> onDidClose;
    // Rewarded only: the server did or did not validate a watched video.
    AdSignal<> onDidSucceed;
    AdSignal<> onDidFail;

    AudienceAd(AudienceNetwork& sdk, std::string placementId, bool rewarded)
        : sdk_(sdk), placementId_(std::move(placementId)), rewarded_(rewarded) {}

    const std::string& placementId() const { return placementId_; }
    bool rewarded() const { return rewarded_; }
    void registerWith(GameObject& owner);
    // Ignored unless the ad is fresh (a shown ad is spent: make a new one).
    void load();
    bool isValid() const { return state_ == State::loaded; }
    // False (with a warning) unless loaded.
    bool show();
    void dispose();
    bool disposed() const { return state_ == State::disposed; }

private:
    friend class AudienceNetwork;
    enum class State { fresh, loading, loaded, shown, disposed };
    // Not disposed, and its scene object (if it was given one) still there.
    bool listening() const;

    AudienceNetwork& sdk_;
    std::string placementId_;
    bool rewarded_;
    bool registered_ = false;
    Ref<GameObject> owner_;
    State state_ = State::fresh;
};

class AudienceNetwork : public AdNetwork {
public:
    explicit AudienceNetwork(World& world);

    void initialize();
    bool initialized() const { return initialized_; }
    std::shared_ptr<AudienceAd> createInterstitial(const std::string& placementId);
    std::shared_ptr<AudienceAd> createRewarded(const std::string& placementId);

private:
    friend class AudienceAd;
    void load(AudienceAd& ad);
    bool show(AudienceAd& ad);

    bool initialized_ = false;
};

}  // namespace engine
