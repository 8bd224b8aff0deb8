/*
 * Offers one social service at a time and moves on to the next one at each opening or click. Each
 * service has a "used" key in the preferences, and the rotation has its own key there, so both
 * carry over between openings. Open fills in the coin labels and calls GetBtnDisplay, which finds
 * the next unused service, shows its button and stores where to go on. A click runs the hub's
 * action with that service's coins and then calls GetBtnDisplay again.
 */
#include "services/SocialBtnsController.h"

#include "platform/core/StaticRegistry.h"
#include "platform/prefs/Prefs.h"
#include "services/AdManager.h"
#include "services/PopupKit.h"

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

namespace {
constexpr int kServices = 4;
// By BtnType: 0 Facebook, 1 YouTube, 2 Twitter, 3 Instagram.
constexpr const char* kUsedKeys[kServices] = {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"};

// A key that was never written reads as "false" and so as unused; any other stored text counts as
// used. The type indexes the key table directly, so it must be 0 to 3.
bool Used(int type) { return engine::Prefs::getString(kUsedKeys[type], "false") != "false"; }
// The stored type is one past the last shown, so 4 (and anything damaged)
// starts again at Facebook.
int StoredType() {
    const int type = engine::Prefs::getInt("ScocialBtnType", 0);
    return type >= 0 && type < kServices ? type : 0;
}
}  // namespace

bool SocialBtnsController::AllServicesUsed() {
    for (int type = 0; type < kServices; ++type)
        if (!Used(type)) return false;
    return true;
}

void SocialBtnsController::onCreate() {
    instance = this;
    gameObject().setActive(false);
}

// Each activation, whoever causes it, refreshes the labels and moves the rotation on.
void SocialBtnsController::onEnable() { Open(); }

void SocialBtnsController::Open() {
    // Showing the panel enables it, and enabling opens it: that one opening
    // does the work, so the rotation moves by one.
    if (!gameObject().activeSelf()) {
        gameObject().setActive(true);
        return;
    }
    if (FBCoinsTxt) FBCoinsTxt->setText(std::to_string(FBRewardCoins));
    if (YoutubeCoinsTxt) YoutubeCoinsTxt->setText(std::to_string(YoutubeRewardCoins));
    if (TwitterCoinsTxt) TwitterCoinsTxt->setText(std::to_string(TwitterRewardCoins));
    if (InstagramCoinsTxt) InstagramCoinsTxt->setText(std::to_string(InstagramRewardCoins));
    // This is the raw stored value, which can be 4. GetBtnDisplay takes it through StoredType
    // before using a type as an index.
    BtnType = engine::Prefs::getInt("ScocialBtnType", 0);
    hideAllBtns();
    GetBtnDisplay();
}

void SocialBtnsController::Close() { gameObject().setActive(false); }

void SocialBtnsController::hideAllBtns() {
    for (engine::GameObject* button : {FacebookBtn.get(), YoutubeBtn.get(), TwitterBtn.get(), InstagramBtn.get()})
        popupkit::Show(button, false);
}

// One button at most: the first service not followed yet, starting where the
// last opening left off.
void SocialBtnsController::GetBtnDisplay() {
    // The clicks call this method without Open, so the button shown before has to be hidden here.
    hideAllBtns();
    IsFoundPossibility = false;
    // With every service used, no button shows, IsFoundPossibility stays false and the stored
    // position is left alone.
    if (AllServicesUsed()) return;
    engine::GameObject* buttons[kServices] = {FacebookBtn.get(), YoutubeBtn.get(), TwitterBtn.get(),
                                              InstagramBtn.get()};
    // Four tries reach every service from any start. With 0 stored, Facebook used and YouTube
    // free, the first try stores 1, the second shows YouTube and stores 2, and the loop ends.
    for (int tries = 0; tries < kServices; ++tries) {
        BtnType = StoredType();
        const bool free = !Used(BtnType);
        if (free) popupkit::Show(buttons[BtnType], true);
        // After a shown button the value may become 4, which StoredType reads as 0 next time.
        // After a skipped one it wraps at once: 3 becomes 0.
        BtnType = free ? BtnType + 1 : (BtnType + 1) % kServices;
        // Stored on every try, since the next try reads its type back from the preferences;
        // otherwise the loop would test the same service four times.
        engine::Prefs::setInt("ScocialBtnType", BtnType);
        if (free) {
            IsFoundPossibility = true;
            return;
        }
    }
}

// The four click handlers work alike: the hub gets the reward amount, then the panel moves on.
// Without a hub the panel still moves on.
void SocialBtnsController::FacebookBtnClick() {
    if (AdManager* hub = AdManager::instance.get()) hub->FBLike(FBRewardCoins);
    GetBtnDisplay();
}

void SocialBtnsController::YoutubeBtnClick() {
    if (AdManager* hub = AdManager::instance.get()) hub->YoutubeSubscribe(YoutubeRewardCoins);
    GetBtnDisplay();
}

void SocialBtnsController::TwitterBtnClick() {
    if (AdManager* hub = AdManager::instance.get()) hub->TwitterFollow(TwitterRewardCoins);
    GetBtnDisplay();
}

void SocialBtnsController::InstagramBtnClick() {
    if (AdManager* hub = AdManager::instance.get()) hub->InstagramFollow(InstagramRewardCoins);
    GetBtnDisplay();
}
