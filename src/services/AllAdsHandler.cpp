#include "services/AllAdsHandler.h"

#include "platform/core/StaticRegistry.h"

engine::Ref<AllAdsHandler> AllAdsHandler::instance;

namespace {
ENGINE_STATIC_FIELD(AllAdsHandler, instance);
}  // namespace

ENGINE_CLASS_TABLE(AllAdsHandler, b.field("AdmobAdUnitID", &AllAdsHandler::AdmobAdUnitID)
    .field("AdmobRewardID", &AllAdsHandler::AdmobRewardID)
    .field("EngineGameID", &AllAdsHandler::EngineGameID)
    .field("EnginePlacementId", &AllAdsHandler::EnginePlacementId)
    .field("IsEngineVideoRequested", &AllAdsHandler::IsEngineVideoRequested)
    .field("IsEngineAdRequested", &AllAdsHandler::IsEngineAdRequested)
    .field("IsRequestedAdmobRewardBasedVideo", &AllAdsHandler::IsRequestedAdmobRewardBasedVideo)
    .field("IsRewardVideoRequested", &AllAdsHandler::IsRewardVideoRequested)
    .field("IsVideoRewarded", &AllAdsHandler::IsVideoRewarded)
    .field("IsEnableEngineInterstital", &AllAdsHandler::IsEnableEngineInterstital)
    .field("IsEnableEngineReward", &AllAdsHandler::IsEnableEngineReward)
    .field("RequestNextAdInFail", &AllAdsHandler::RequestNextAdInFail)
    .field("IsFBAdsOn", &AllAdsHandler::IsFBAdsOn)
    .field("FBInterstitialID", &AllAdsHandler::FBInterstitialID)
    .field("FBRewardedID", &AllAdsHandler::FBRewardedID)
    .field("FLURRY_ANDROID_API_KEY", &AllAdsHandler::FLURRY_ANDROID_API_KEY)
    .field("RequestCount", &AllAdsHandler::RequestCount)
    .op("InitAdTypes", &AllAdsHandler::InitAdTypes)
    .op("RequestAdmobInterstitial", &AllAdsHandler::RequestAdmobInterstitial)
    .op("RequestAdmobRewardBasedVideo", &AllAdsHandler::RequestAdmobRewardBasedVideo)
    .op("isAdmobLoaded", &AllAdsHandler::isAdmobLoaded)
    .op("IsEngineAdLoaded", &AllAdsHandler::IsEngineAdLoaded)
    .op("ShowAdmobInterstitial", &AllAdsHandler::ShowAdmobInterstitial)
    .op("ShowEngineAd", &AllAdsHandler::ShowEngineAd)
    .op("ShowAdmobRewardBasedVideo", &AllAdsHandler::ShowAdmobRewardBasedVideo)
    .op("ShowEngineRewardedVideoAd", &AllAdsHandler::ShowEngineRewardedVideoAd)
    .op("ShowOtherInterstitialAd", &AllAdsHandler::ShowOtherInterstitialAd)
    .op("ShowOtherRewardedAd", &AllAdsHandler::ShowOtherRewardedAd)
    .op("HandleOnAdLoaded", &AllAdsHandler::HandleOnAdLoaded)
    .op("HandleOnAdFailedToLoad", &AllAdsHandler::HandleOnAdFailedToLoad)
    .op("HandleOnAdOpened", &AllAdsHandler::HandleOnAdOpened)
    .op("HandleOnAdClosed", &AllAdsHandler::HandleOnAdClosed)
    .op("HandleOnAdLeftApplication", &AllAdsHandler::HandleOnAdLeftApplication)
    .op("HandleRewardBasedVideoLoaded", &AllAdsHandler::HandleRewardBasedVideoLoaded)
    .op("HandleRewardBasedVideoFailedToLoad", &AllAdsHandler::HandleRewardBasedVideoFailedToLoad)
    .op("HandleRewardBasedVideoOpened", &AllAdsHandler::HandleRewardBasedVideoOpened)
    .op("HandleRewardBasedVideoStarted", &AllAdsHandler::HandleRewardBasedVideoStarted)
    .op("HandleRewardBasedVideoClosed", &AllAdsHandler::HandleRewardBasedVideoClosed)
    .op("HandleRewardBasedVideoLeftApplication", &AllAdsHandler::HandleRewardBasedVideoLeftApplication))

void AllAdsHandler::onCreate() {}
void AllAdsHandler::onFirstRun() {}
void AllAdsHandler::onDestroy() {}
void AllAdsHandler::InitAdTypes() {}
void AllAdsHandler::RequestAdmobInterstitial() {}
void AllAdsHandler::RequestAdmobRewardBasedVideo() {}
bool AllAdsHandler::isAdmobLoaded() { return false; }
bool AllAdsHandler::IsEngineAdLoaded() { return false; }
void AllAdsHandler::ShowAdmobInterstitial() {}
void AllAdsHandler::ShowEngineAd() {}
void AllAdsHandler::ShowAdmobRewardBasedVideo() {}
void AllAdsHandler::ShowEngineRewardedVideoAd() {}
void AllAdsHandler::ShowOtherInterstitialAd() {}
void AllAdsHandler::ShowOtherRewardedAd() {}
engine::AdRequest AllAdsHandler::CreateAdRequest() { return {}; }
void AllAdsHandler::HandleOnAdLoaded() {}
void AllAdsHandler::HandleOnAdFailedToLoad(const std::string& /*message*/) {}
void AllAdsHandler::HandleOnAdOpened() {}
void AllAdsHandler::HandleOnAdClosed() {}
void AllAdsHandler::HandleOnAdLeftApplication() {}
void AllAdsHandler::HandleRewardBasedVideoLoaded() {}
void AllAdsHandler::HandleRewardBasedVideoFailedToLoad(const std::string& /*message*/) {}
void AllAdsHandler::HandleRewardBasedVideoOpened() {}
void AllAdsHandler::HandleRewardBasedVideoStarted() {}
void AllAdsHandler::HandleRewardBasedVideoRewarded(const engine::AdReward& /*reward*/) {}
void AllAdsHandler::HandleRewardBasedVideoClosed() {}
void AllAdsHandler::HandleRewardBasedVideoLeftApplication() {}
void AllAdsHandler::AdCallbackhandler(engine::EngineAdsResult /*result*/) {}
void AllAdsHandler::VideoAdCallbackhandler(engine::EngineAdsResult /*result*/) {}
