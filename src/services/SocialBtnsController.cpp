#include "services/SocialBtnsController.h"

#include "platform/core/StaticRegistry.h"

engine::Ref<SocialBtnsController> SocialBtnsController::instance;

namespace {
ENGINE_STATIC_FIELD(SocialBtnsController, instance);
}  // namespace

ENGINE_CLASS_TABLE(SocialBtnsController, b.field("FacebookBtn", &SocialBtnsController::FacebookBtn)
    .field("YoutubeBtn", &SocialBtnsController::YoutubeBtn)
    .field("TwitterBtn", &SocialBtnsController::TwitterBtn)
    .field("InstagramBtn", &SocialBtnsController::InstagramBtn)
    .field("FBCoinsTxt", &SocialBtnsController::FBCoinsTxt)
    .field("YoutubeCoinsTxt", &SocialBtnsController::YoutubeCoinsTxt)
    .field("TwitterCoinsTxt", &SocialBtnsController::TwitterCoinsTxt)
    .field("InstagramCoinsTxt", &SocialBtnsController::InstagramCoinsTxt)
    .field("FBRewardCoins", &SocialBtnsController::FBRewardCoins)
    .field("YoutubeRewardCoins", &SocialBtnsController::YoutubeRewardCoins)
    .field("TwitterRewardCoins", &SocialBtnsController::TwitterRewardCoins)
    .field("InstagramRewardCoins", &SocialBtnsController::InstagramRewardCoins)
    .field("BtnType", &SocialBtnsController::BtnType)
    .field("IsFoundPossibility", &SocialBtnsController::IsFoundPossibility)
    .op("Open", &SocialBtnsController::Open)
    .op("Close", &SocialBtnsController::Close)
    .op("hideAllBtns", &SocialBtnsController::hideAllBtns)
    .op("GetBtnDisplay", &SocialBtnsController::GetBtnDisplay)
    .op("FacebookBtnClick", &SocialBtnsController::FacebookBtnClick)
    .op("YoutubeBtnClick", &SocialBtnsController::YoutubeBtnClick)
    .op("TwitterBtnClick", &SocialBtnsController::TwitterBtnClick)
    .op("InstagramBtnClick", &SocialBtnsController::InstagramBtnClick))

void SocialBtnsController::onCreate() {}
void SocialBtnsController::onEnable() {}
void SocialBtnsController::Open() {}
void SocialBtnsController::Close() {}
void SocialBtnsController::hideAllBtns() {}
void SocialBtnsController::GetBtnDisplay() {}
void SocialBtnsController::FacebookBtnClick() {}
void SocialBtnsController::YoutubeBtnClick() {}
void SocialBtnsController::TwitterBtnClick() {}
void SocialBtnsController::InstagramBtnClick() {}
