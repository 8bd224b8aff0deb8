#pragma once
// The boot scene's ad hub: it decides when an interstitial shows, what a
// watched video pays, when the rate and share offers come, and it boots the
// game into the menu. It lives for the whole run on the persistent object and
// is reached everywhere through `instance`. The network calls themselves
// belong to AllAdsHandler and FacebookAdHandler; the pop-ups it opens live on
// its canvas.

#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "services/AdTypes.h"

class AdManager : public engine::Component {
    ENGINE_COMPONENT(AdManager, engine::Component)
public:
    static engine::Ref<AdManager> instance;
    static bool LoadingFirstTime;

    // ---- boot ----
    engine::Ref<engine::GameObject> Loading;  // the loading overlay of the persistent canvas
    bool IsMenuLoaded = false;                // the boot sequence has opened the menu
    engine::Ref<engine::GameObject> Canvasobj;  // whose children are the pop-ups
    std::vector<engine::Ref<engine::GameObject>> Allpopups;

    // ---- settings of the scene, most replaced by the remote configuration ----
    GameCategory Game_Category = GameCategory::Action;
    GameResolution Game_Resolution = GameResolution::LandScape;
    float menuAdDelay = 1;
    std::string AllCommonUrl;
    std::vector<int> RatingPopInLevels;
    std::vector<int> SharingPopInLevels;
    std::vector<int> Watchvideoupgradelevelcomplete;
    std::string ShareUrl;
    std::string Privacypolicyurl;
    std::string Termofserviceurl;
    float PopUpDelayTime = 1;
    int SessionCount = 0;
    int AdIndexAtRAdsList = 0;
    int AdIndexAtVideoRAdsList = 0;
    int WelcomeGiftReward = 0;
    int RewardToWatchAnotherVideo = 0;
    std::string RateDesc;
    std::string ShareDesc;
    // Indexed by PageType; entry p holds p + 1 when ads are on for page p.
    std::vector<int> AdInPages = {1, 0, 0, 4, 0, 6};
    // Entry 0: 1 opens the menu at boot once the first menu-ad image is in,
    // 0 as soon as the setting is read.
    std::vector<int> MenuAdInPages = {1, 0, 0, 0, 0};
    int AdsStartFromSession = 0;
    int IsMoreGamesOn = 0;
    std::vector<int> RotationAdsList = {1, 2, 3};
    std::vector<int> RotationVideoAdsList = {1, 2, 3};
    int AdDelay = 90;
    int AdStartdelay = 60;
    float LcAdDelay = 0;
    float LfAdDelay = 0;
    float PreLfAdDelay = 0;
    float LsAdDelay = 0;
    float UpgradeAdDelay = 0;
    int RateCoins = 0;
    int ShareCoins = 0;
    int VideoRewardCoins = 0;
    RewardType VideoRewardType = RewardType::WelcomeGift;
    float LastAdShownTime = -90;
    // Downloaded menu-ad textures by name, one slot per link; "" where the
    // image is missing.
    std::vector<std::string> MenuAdTextures;
    std::vector<std::string> MenuAdImgLink;
    std::vector<std::string> MenuAdLinkTo;
    int CurrentMenuAdIndex = -1;
    std::string MgLink;
    std::string ExitLink;
    std::string MenuAdUrl;
    std::vector<std::string> MgImgList;  // sprite names of the more-games images
    std::vector<std::string> MgImgLinkList;
    std::vector<std::string> MgLinkToList;
    int DailyRewardStartFromSessionCount = 0;
    int PlayServicesStartFrom = 0;
    int IsMenuAdOnlyOnce = 1;
    // One-shot slots: storing replaces without firing; firing clears.
    RewardVideoCallback RewardSuccessEvent;
    RatePopupCallback RateSuccessEvent;
    UpgradeUnlockCallback UpgradeSuccessEvent;
    bool Sessionpopupopened = false;
    bool IsMenuadloaded = false;
    std::string CurrentPageName;
    int RotationAdCheckCount = 0;
    int RotationVideoAdCheckCount = 0;

    void onCreate() override;
    void onFirstRun() override;
    void onEnable() override;
    void onDisable() override;

    // ---- boot and scene flow ----
    void LoadFirstScene();
    engine::Routine OpenMenuScene(float waitTime, bool IsFromXml);

    // ---- page events and interstitials ----
    void RunActions(PageType page, int level, int score);
    void ShowAd();
    void RequestAd();
    void RequestAdWithDelay();
    void setNextInterstitialAdIndex();
    void setNextVideoAdIndex();
    void SetInitialAdIndex(bool IsGotXmlData);
    engine::Routine PassEvent(std::string Buttonref);

    // ---- rewarded videos ----
    void RequestRewardVideo();
    void ShowRewardVideo(int coins, RewardType type);
    void ShowRewardVideoWithCallback(RewardVideoCallback callback);
    void VideoWatchedSuccessfully(bool rewarded);
    engine::Routine AddCoinsWithDelay(float wait, int coins, RewardDescType desc);

    // ---- rate, share and upgrade offers ----
    void ShowRatePopWithCallback(int level, RatePopupCallback callback);
    bool CheckAndDisplayRatePopUp(int level);
    void RatePopupCheckDone();
    bool CheckAndDisplayPopUp(int level);
    void ShowRatePopUp();
    void ShowSharePopUp();
    void CheckUpgradeUnlockPopup(int level, UpgradeUnlockCallback callback);
    void UpgradeUnlockPopupCheckDone();

    // ---- social, sharing, links ----
    void FacebookShare(int rewardCoins);
    void ShareIT();
    void YoutubeSubscribe(int rewardCoins);
    void TwitterFollow(int rewardCoins);
    void FBLike(int rewardCoins);
    void InstagramFollow(int rewardCoins);
    void ShowToast(const std::string& message);
    void Privacypolicybuttonfunction();
    void Termsofserviceuttonfunction();
    void ShowMoreGames();
    void ShowLCMoreGames();
    void HideLCMoreGames();
    void ShowSocialBtns();
    void HideSocialBtns();

    // ---- menu ads, pop-ups, misc ----
    void SetCurrentMenuAdIndex();
    bool isWifi_OR_Data_Availble();
    static void CloseAllactivepopups();
    static bool Checkanyactivepopupmethod();
    void SetDefaultValues();
    void GoToPush();
    void ShowLeaderBoards() {}
    void ShowAchievements() {}
    void SubmitScore(int) {}
    void UnlockAchievements(int) {}
    void Opensessionbasedpopups() {}

private:
    // First-visit marker: the event hook runs once per save, then the key says so.
    void passEventOnce(const std::string& eventName, const std::string& key);
    // Shows by the video rotation's current slot and steps it on.
    void showVideoFromRotation();
    // Social and share payments: nothing for a zero reward.
    void payLater(int coins, RewardDescType desc);
    void follow(const char* linkSetting, const char* usedKey, int rewardCoins);
    // True when the watch-video upgrade pop-up opened for this level.
    bool openUpgradeOffer(int level);

    int sceneLoadedHandler_ = 0;
};
