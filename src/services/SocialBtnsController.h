#pragma once
// The follow-us panel: at most one button, the first service the player has
// not followed yet, taken in turn.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class SocialBtnsController : public engine::Component {
    ENGINE_COMPONENT(SocialBtnsController, engine::Component)
public:
    static engine::Ref<SocialBtnsController> instance;

    engine::Ref<engine::GameObject> FacebookBtn;
    engine::Ref<engine::GameObject> YoutubeBtn;
    engine::Ref<engine::GameObject> TwitterBtn;
    engine::Ref<engine::GameObject> InstagramBtn;
    engine::Ref<engine::Text> FBCoinsTxt;
    engine::Ref<engine::Text> YoutubeCoinsTxt;
    engine::Ref<engine::Text> TwitterCoinsTxt;
    engine::Ref<engine::Text> InstagramCoinsTxt;
    int FBRewardCoins = 0;
    int YoutubeRewardCoins = 0;
    int TwitterRewardCoins = 0;
    int InstagramRewardCoins = 0;
    int BtnType = 0;  // 0 Facebook, 1 YouTube, 2 Twitter, 3 Instagram
    bool IsFoundPossibility = false;

    // The player follows the game on every service: nothing left to offer.
    static bool AllServicesUsed();

    void onCreate() override;
    void onEnable() override;

    void Open();
    void Close();
    void hideAllBtns();
    void GetBtnDisplay();
    void FacebookBtnClick();
    void YoutubeBtnClick();
    void TwitterBtnClick();
    void InstagramBtnClick();
};
