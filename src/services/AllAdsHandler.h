#pragma once
// Talks to AdMob (the mobile ads SDK) and EngineAds, and falls back from the
// chosen network to the next when it has nothing ready. The scheduler picks
// whose turn it is; each show operation applies its own order. The outcome
// of a rewarded video goes back through AdManager::VideoWatchedSuccessfully,
// once per video shown and closed.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/device/EngineAds.h"
#include "platform/device/MobileAds.h"

class AllAdsHandler : public engine::Component {
    ENGINE_COMPONENT(AllAdsHandler, engine::Component)
public:
    static engine::Ref<AllAdsHandler> instance;

    // A new one per load, dropped when it closes or fails.
    std::shared_ptr<engine::MobileInterstitial> AdmobInterstitial;
    // The SDK's one shared video, taken when this first runs.
    engine::MobileRewardedVideo* AdmobRewardBasedVideo = nullptr;
    // Identifiers are settings; the scene copies them in.
    std::string AdmobAdUnitID;
    std::string AdmobRewardID;
    std::string EngineGameID;
    std::string EnginePlacementId = "rewardedVideo";
    bool IsEngineVideoRequested = false;
    bool IsEngineAdRequested = false;
    bool IsRequestedAdmobRewardBasedVideo = false;
    // The lock of the rewarded path: one video at a time, of any network.
    bool IsRewardVideoRequested = false;
    bool IsVideoRewarded = false;
    bool IsEnableEngineInterstital = false;
    bool IsEnableEngineReward = false;
    // One cross-network interstitial retry per request cycle.
    int RequestNextAdInFail = 0;
    int IsFBAdsOn = 0;
    std::string FBInterstitialID;
    std::string FBRewardedID;
    // The analytics key: out of the names table, so the driver cannot show it.
    std::string FLURRY_ANDROID_API_KEY;
    // The one automatic AdMob rewarded retry.
    int RequestCount = 0;

    void onCreate() override;
    void onFirstRun() override;
    void onDestroy() override;

    void InitAdTypes();
    void RequestAdmobInterstitial();
    void RequestAdmobRewardBasedVideo();
    bool isAdmobLoaded();
    bool IsEngineAdLoaded();
    void ShowAdmobInterstitial();
    void ShowEngineAd();
    void ShowAdmobRewardBasedVideo();
    void ShowEngineRewardedVideoAd();
    void ShowOtherInterstitialAd();
    void ShowOtherRewardedAd();
    engine::AdRequest CreateAdRequest();

    // AdMob interstitial events.
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeftApplication();
    // AdMob rewarded events.
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const engine::AdReward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();
    // EngineAds show results.
    void AdCallbackhandler(engine::EngineAdsResult result);
    void VideoAdCallbackhandler(engine::EngineAdsResult result);

private:
    // Initialises the SDK and takes its video, once, whoever asks first.
    void startAdmob();
    bool isAdmobVideoLoaded() const;
    // takeLock: the show claims the rewarded path itself.
    void showAdmobVideo(bool takeLock);
    void dropAdmobInterstitial();

    // `handler` runs for each event while this component lives; the
    // subscription's id comes back.
    template <class... A>
    int subscribeGuarded(engine::AdSignal<A...>& signal, void (AllAdsHandler::*handler)(A...)) {
        engine::Ref<AllAdsHandler> self(this);
        return signal.subscribe([self, handler](A... args) {
            if (AllAdsHandler* h = self.get()) (h->*handler)(args...);
        });
    }

    // Taken back when this goes: the SDK's shared video outlives us.
    std::vector<std::function<void()>> unsubscribes_;
};
