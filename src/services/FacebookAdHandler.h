#pragma once
// Talks to the Audience Network: one interstitial and one rewarded ad at a
// time, a new object per load, registered with this scene object.

#include <memory>

#include "platform/core/ClassInfo.h"
#include "platform/device/AudienceNetwork.h"

class FacebookAdHandler : public engine::Component {
    ENGINE_COMPONENT(FacebookAdHandler, engine::Component)
public:
    static engine::Ref<FacebookAdHandler> instance;

    std::shared_ptr<engine::AudienceAd> interstitialAd;
    std::shared_ptr<engine::AudienceAd> rewardedVideoAd;
    // An ad of that kind is loaded and not yet shown.
    bool IsInterstitialLoaded = false;
    bool IsRewardLoaded = false;
    // The server validated the reward (not consulted: a closed video pays).
    bool IsVideoRewarded = false;

    void onCreate() override;
    void onDestroy() override;

    void InitAdTypes();
    void LoadFBInterstitial();
    void ShowFBInterstitial();
    void LoadFBRewardedVideo();
    void ShowFBRewardBasedVideo();

private:
    // The ad of each kind on screen, kept until it closes even when a new one
    // is loaded meanwhile: its close is what pays and frees the video path.
    std::shared_ptr<engine::AudienceAd> showingInterstitial_;
    std::shared_ptr<engine::AudienceAd> showingRewarded_;
};
