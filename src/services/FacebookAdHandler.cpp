#include "services/FacebookAdHandler.h"

#include "platform/core/StaticRegistry.h"

engine::Ref<FacebookAdHandler> FacebookAdHandler::instance;

namespace {
ENGINE_STATIC_FIELD(FacebookAdHandler, instance);
}  // namespace

ENGINE_CLASS_TABLE(FacebookAdHandler, b.field("IsInterstitialLoaded", &FacebookAdHandler::IsInterstitialLoaded)
    .field("IsRewardLoaded", &FacebookAdHandler::IsRewardLoaded)
    .field("IsVideoRewarded", &FacebookAdHandler::IsVideoRewarded)
    .op("InitAdTypes", &FacebookAdHandler::InitAdTypes)
    .op("LoadFBInterstitial", &FacebookAdHandler::LoadFBInterstitial)
    .op("ShowFBInterstitial", &FacebookAdHandler::ShowFBInterstitial)
    .op("LoadFBRewardedVideo", &FacebookAdHandler::LoadFBRewardedVideo)
    .op("ShowFBRewardBasedVideo", &FacebookAdHandler::ShowFBRewardBasedVideo))

void FacebookAdHandler::onCreate() {}
void FacebookAdHandler::onDestroy() {}
void FacebookAdHandler::InitAdTypes() {}
void FacebookAdHandler::LoadFBInterstitial() {}
void FacebookAdHandler::ShowFBInterstitial() {}
void FacebookAdHandler::LoadFBRewardedVideo() {}
void FacebookAdHandler::ShowFBRewardBasedVideo() {}
