#include "services/AdManager.h"

#include "platform/core/StaticRegistry.h"

engine::Ref<AdManager> AdManager::instance;

namespace {
ENGINE_STATIC_FIELD(AdManager, instance);
}  // namespace

ENGINE_CLASS_TABLE(AdManager, b.field("Loading", &AdManager::Loading)
    .field("IsMenuLoaded", &AdManager::IsMenuLoaded)
    .field("Canvasobj", &AdManager::Canvasobj)
    .field("Allpopups", &AdManager::Allpopups)
    .field("Game_Category", &AdManager::Game_Category)
    .field("Game_Resolution", &AdManager::Game_Resolution)
    .field("menuAdDelay", &AdManager::menuAdDelay)
    .field("AllCommonUrl", &AdManager::AllCommonUrl)
    .field("RatingPopInLevels", &AdManager::RatingPopInLevels)
    .field("SharingPopInLevels", &AdManager::SharingPopInLevels)
    .field("Watchvideoupgradelevelcomplete", &AdManager::Watchvideoupgradelevelcomplete)
    .field("ShareUrl", &AdManager::ShareUrl)
    .field("Privacypolicyurl", &AdManager::Privacypolicyurl)
    .field("Termofserviceurl", &AdManager::Termofserviceurl)
    .field("PopUpDelayTime", &AdManager::PopUpDelayTime)
    .field("SessionCount", &AdManager::SessionCount)
    .field("AdIndexAtRAdsList", &AdManager::AdIndexAtRAdsList)
    .field("AdIndexAtVideoRAdsList", &AdManager::AdIndexAtVideoRAdsList)
    .field("WelcomeGiftReward", &AdManager::WelcomeGiftReward)
    .field("RewardToWatchAnotherVideo", &AdManager::RewardToWatchAnotherVideo)
    .field("RateDesc", &AdManager::RateDesc)
    .field("ShareDesc", &AdManager::ShareDesc)
    .field("AdInPages", &AdManager::AdInPages)
    .field("MenuAdInPages", &AdManager::MenuAdInPages)
    .field("AdsStartFromSession", &AdManager::AdsStartFromSession)
    .field("IsMoreGamesOn", &AdManager::IsMoreGamesOn)
    .field("RotationAdsList", &AdManager::RotationAdsList)
    .field("RotationVideoAdsList", &AdManager::RotationVideoAdsList)
    .field("AdDelay", &AdManager::AdDelay)
    .field("AdStartdelay", &AdManager::AdStartdelay)
    .field("LcAdDelay", &AdManager::LcAdDelay)
    .field("LfAdDelay", &AdManager::LfAdDelay)
    .field("PreLfAdDelay", &AdManager::PreLfAdDelay)
    .field("LsAdDelay", &AdManager::LsAdDelay)
    .field("UpgradeAdDelay", &AdManager::UpgradeAdDelay)
    .field("RateCoins", &AdManager::RateCoins)
    .field("ShareCoins", &AdManager::ShareCoins)
    .field("VideoRewardCoins", &AdManager::VideoRewardCoins)
    .field("VideoRewardType", &AdManager::VideoRewardType)
    .field("LastAdShownTime", &AdManager::LastAdShownTime)
    .field("MenuAdTextures", &AdManager::MenuAdTextures)
    .field("MenuAdImgLink", &AdManager::MenuAdImgLink)
    .field("MenuAdLinkTo", &AdManager::MenuAdLinkTo)
    .field("CurrentMenuAdIndex", &AdManager::CurrentMenuAdIndex)
    .field("MgLink", &AdManager::MgLink)
    .field("ExitLink", &AdManager::ExitLink)
    .field("MenuAdUrl", &AdManager::MenuAdUrl)
    .field("MgImgList", &AdManager::MgImgList)
    .field("MgImgLinkList", &AdManager::MgImgLinkList)
    .field("MgLinkToList", &AdManager::MgLinkToList)
    .field("DailyRewardStartFromSessionCount", &AdManager::DailyRewardStartFromSessionCount)
    .field("PlayServicesStartFrom", &AdManager::PlayServicesStartFrom)
    .field("IsMenuAdOnlyOnce", &AdManager::IsMenuAdOnlyOnce)
    .field("Sessionpopupopened", &AdManager::Sessionpopupopened)
    .field("IsMenuadloaded", &AdManager::IsMenuadloaded)
    .field("CurrentPageName", &AdManager::CurrentPageName)
    .field("RotationAdCheckCount", &AdManager::RotationAdCheckCount)
    .field("RotationVideoAdCheckCount", &AdManager::RotationVideoAdCheckCount)
    .op("LoadFirstScene", &AdManager::LoadFirstScene)
    .op("ShowAd", &AdManager::ShowAd)
    .op("RequestAd", &AdManager::RequestAd)
    .op("RequestAdWithDelay", &AdManager::RequestAdWithDelay)
    .op("setNextInterstitialAdIndex", &AdManager::setNextInterstitialAdIndex)
    .op("setNextVideoAdIndex", &AdManager::setNextVideoAdIndex)
    .op("SetInitialAdIndex", &AdManager::SetInitialAdIndex)
    .op("PassEvent", &AdManager::PassEvent)
    .op("RequestRewardVideo", &AdManager::RequestRewardVideo)
    .op("VideoWatchedSuccessfully", &AdManager::VideoWatchedSuccessfully)
    .op("CheckAndDisplayRatePopUp", &AdManager::CheckAndDisplayRatePopUp)
    .op("RatePopupCheckDone", &AdManager::RatePopupCheckDone)
    .op("CheckAndDisplayPopUp", &AdManager::CheckAndDisplayPopUp)
    .op("ShowRatePopUp", &AdManager::ShowRatePopUp)
    .op("ShowSharePopUp", &AdManager::ShowSharePopUp)
    .op("UpgradeUnlockPopupCheckDone", &AdManager::UpgradeUnlockPopupCheckDone)
    .op("FacebookShare", &AdManager::FacebookShare)
    .op("ShareIT", &AdManager::ShareIT)
    .op("YoutubeSubscribe", &AdManager::YoutubeSubscribe)
    .op("TwitterFollow", &AdManager::TwitterFollow)
    .op("FBLike", &AdManager::FBLike)
    .op("InstagramFollow", &AdManager::InstagramFollow)
    .op("ShowToast", &AdManager::ShowToast)
    .op("Privacypolicybuttonfunction", &AdManager::Privacypolicybuttonfunction)
    .op("Termsofserviceuttonfunction", &AdManager::Termsofserviceuttonfunction)
    .op("ShowMoreGames", &AdManager::ShowMoreGames)
    .op("ShowLCMoreGames", &AdManager::ShowLCMoreGames)
    .op("HideLCMoreGames", &AdManager::HideLCMoreGames)
    .op("ShowSocialBtns", &AdManager::ShowSocialBtns)
    .op("HideSocialBtns", &AdManager::HideSocialBtns)
    .op("SetCurrentMenuAdIndex", &AdManager::SetCurrentMenuAdIndex)
    .op("isWifi_OR_Data_Availble", &AdManager::isWifi_OR_Data_Availble)
    .op("SetDefaultValues", &AdManager::SetDefaultValues)
    .op("GoToPush", &AdManager::GoToPush)
    .op("ShowLeaderBoards", &AdManager::ShowLeaderBoards)
    .op("ShowAchievements", &AdManager::ShowAchievements)
    .op("Opensessionbasedpopups", &AdManager::Opensessionbasedpopups))

void AdManager::onCreate() {}
void AdManager::onFirstRun() {}
void AdManager::onEnable() {}
void AdManager::onDisable() {}
void AdManager::LoadFirstScene() {}
engine::Routine AdManager::OpenMenuScene(float /*waitTime*/, bool /*IsFromXml*/) { co_return; }
void AdManager::RunActions(PageType /*page*/, int /*level*/, int /*score*/) {}
void AdManager::ShowAd() {}
void AdManager::RequestAd() {}
void AdManager::RequestAdWithDelay() {}
void AdManager::setNextInterstitialAdIndex() {}
void AdManager::setNextVideoAdIndex() {}
void AdManager::SetInitialAdIndex(bool /*IsGotXmlData*/) {}
engine::Routine AdManager::PassEvent(std::string /*Buttonref*/) { co_return; }
void AdManager::RequestRewardVideo() {}
void AdManager::ShowRewardVideo(int /*coins*/, RewardType /*type*/) {}
void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback /*callback*/) {}
void AdManager::VideoWatchedSuccessfully(bool /*rewarded*/) {}
engine::Routine AdManager::AddCoinsWithDelay(float /*wait*/, int /*coins*/, RewardDescType /*desc*/) { co_return; }
void AdManager::ShowRatePopWithCallback(int /*level*/, RatePopupCallback /*callback*/) {}
bool AdManager::CheckAndDisplayRatePopUp(int /*level*/) { return false; }
void AdManager::RatePopupCheckDone() {}
bool AdManager::CheckAndDisplayPopUp(int /*level*/) { return false; }
void AdManager::ShowRatePopUp() {}
void AdManager::ShowSharePopUp() {}
void AdManager::CheckUpgradeUnlockPopup(int /*level*/, UpgradeUnlockCallback /*callback*/) {}
void AdManager::UpgradeUnlockPopupCheckDone() {}
void AdManager::FacebookShare(int /*rewardCoins*/) {}
void AdManager::ShareIT() {}
void AdManager::YoutubeSubscribe(int /*rewardCoins*/) {}
void AdManager::TwitterFollow(int /*rewardCoins*/) {}
void AdManager::FBLike(int /*rewardCoins*/) {}
void AdManager::InstagramFollow(int /*rewardCoins*/) {}
void AdManager::ShowToast(const std::string& /*message*/) {}
void AdManager::Privacypolicybuttonfunction() {}
void AdManager::Termsofserviceuttonfunction() {}
void AdManager::ShowMoreGames() {}
void AdManager::ShowLCMoreGames() {}
void AdManager::HideLCMoreGames() {}
void AdManager::ShowSocialBtns() {}
void AdManager::HideSocialBtns() {}
void AdManager::SetCurrentMenuAdIndex() {}
bool AdManager::isWifi_OR_Data_Availble() { return false; }
void AdManager::CloseAllactivepopups() {}
bool AdManager::Checkanyactivepopupmethod() { return false; }
void AdManager::SetDefaultValues() {}
void AdManager::GoToPush() {}
