/*
 * Runs the welcome page, where the player claims a gift, accepts the terms, reads the legal pages
 * or leaves the app. Open shows the page and plays its entrance. Claiming and accepting both end
 * in Close, which hides the page and hands control back to the hub; only accepting writes the
 * preference key. The links and the exit leave the page open.
 */
#include "services/WelcomePageHandler.h"

#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/prefs/Prefs.h"
#include "services/AdManager.h"
#include "services/PopupKit.h"
#include "services/RewardCallbacksHandler.h"

engine::Ref<WelcomePageHandler> WelcomePageHandler::instance;

namespace {
ENGINE_STATIC_FIELD(WelcomePageHandler, instance);
}  // namespace

ENGINE_CLASS_TABLE(WelcomePageHandler, b.field("PopUp", &WelcomePageHandler::PopUp)
    .field("ClaimBtn", &WelcomePageHandler::ClaimBtn)
    .field("Desc", &WelcomePageHandler::Desc)
    .op("Open", &WelcomePageHandler::Open)
    .op("Close", &WelcomePageHandler::Close)
    .op("claimBtnClick", &WelcomePageHandler::claimBtnClick)
    .op("Acceptbuttonclicked", &WelcomePageHandler::Acceptbuttonclicked)
    .op("Closeappclicked", &WelcomePageHandler::Closeappclicked)
    .op("Termsbuttonclicked", &WelcomePageHandler::Termsbuttonclicked)
    .op("Privacypolicyclicked", &WelcomePageHandler::Privacypolicyclicked))

void WelcomePageHandler::onCreate() {
    instance = this;
    gameObject().setActive(false);
}

void WelcomePageHandler::Open() {
    engine::Log::error("----------- welcomegift open");
    gameObject().setActive(true);
    popupkit::PlayEntrance(PopUp.get());
}

void WelcomePageHandler::Close() {
    gameObject().setActive(false);
    // The page is hidden before the hub shows its ad and loads the scene. Without a hub, hiding is
    // all that happens.
    if (AdManager* hub = AdManager::instance.get()) {
        hub->ShowAd();
        hub->LoadFirstScene();
    }
}

// The gift alone does not let the player in: the key stays unwritten, so boot
// brings the page back with the claim button spent, and only accepting goes on.
void WelcomePageHandler::claimBtnClick() {
    AdManager* hub = AdManager::instance.get();
    // Paying needs both the hub, which knows the amount, and the reward handler. The WelcomeGift
    // type keeps AddCoins from opening the claim pop-up over this page.
    if (RewardCallbacksHandler* pay = RewardCallbacksHandler::instance.get(); pay && hub)
        pay->AddCoins(hub->WelcomeGiftReward, RewardDescType::WelcomeGift, RewardType::WelcomeGift);
    // Open does not switch the button back on, so a page shown again in the same run cannot pay a
    // second time.
    popupkit::SetInteractable(ClaimBtn.get(), false);
    Close();
}

void WelcomePageHandler::Acceptbuttonclicked() {
    // Written before the hub loads the scene, so code that runs during the load already finds the
    // key set.
    engine::Prefs::setString("IsGotWelcomeGift", "true");
    if (AdManager* hub = AdManager::instance.get()) hub->LoadFirstScene();
    Close();
}

// Leaves the key unwritten, so leaving does not count as accepting.
void WelcomePageHandler::Closeappclicked() { popupkit::LeaveApp(world()); }

void WelcomePageHandler::Termsbuttonclicked() {
    if (AdManager* hub = AdManager::instance.get()) hub->Termsofserviceuttonfunction();
}

void WelcomePageHandler::Privacypolicyclicked() {
    if (AdManager* hub = AdManager::instance.get()) hub->Privacypolicybuttonfunction();
}
