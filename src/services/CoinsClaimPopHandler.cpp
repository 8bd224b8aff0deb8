/*
 * Keeps the claim page hidden until Open fills in the thank-you line and the amount and starts the
 * entrance. From there the player closes it or asks for another video. The video's result arrives
 * later through a callback, and a rewarded one goes to RewardCallbacksHandler for the bonus and
 * closes the page.
 */
#include "services/CoinsClaimPopHandler.h"

#include "platform/core/StaticRegistry.h"
#include "services/AdManager.h"
#include "services/PopupKit.h"
#include "services/RewardCallbacksHandler.h"

engine::Ref<CoinsClaimPopHandler> CoinsClaimPopHandler::instance;

namespace {
ENGINE_STATIC_FIELD(CoinsClaimPopHandler, instance);
}  // namespace

ENGINE_CLASS_TABLE(CoinsClaimPopHandler, b.field("PopUp", &CoinsClaimPopHandler::PopUp)
    .field("CloseBtn", &CoinsClaimPopHandler::CloseBtn)
    .field("Desc", &CoinsClaimPopHandler::Desc)
    .field("RewardDesc", &CoinsClaimPopHandler::RewardDesc)
    .op("Close", &CoinsClaimPopHandler::Close)
    .op("WatchVideoClick", &CoinsClaimPopHandler::WatchVideoClick))

void CoinsClaimPopHandler::onCreate() {
    instance = this;
    // Hidden only after instance is set, so callers can still reach the inactive page and Open it.
    gameObject().setActive(false);
}

void CoinsClaimPopHandler::Open(int coins, RewardDescType desc) {
    gameObject().setActive(true);
    if (Desc) {
        switch (desc) {
            case RewardDescType::WatchVideo: Desc->setText("Thank you for Watching!"); break;
            case RewardDescType::Sharing: Desc->setText("Thank you for Sharing!"); break;
            case RewardDescType::Rating: Desc->setText("Thank you for Rating!"); break;
            // Blanked, so the thanks from an earlier opening cannot stay on the page.
            case RewardDescType::Notification:
            case RewardDescType::Other: Desc->setText(""); break;
            case RewardDescType::WelcomeGift: break;  // the page's own words stand
        }
    }
    if (RewardDesc) RewardDesc->setText("Your reward " + std::to_string(coins) + " Coins");
    popupkit::PlayEntrance(PopUp.get());
    popupkit::OfferCloseLater(CloseBtn.get());
}

void CoinsClaimPopHandler::Close() { gameObject().setActive(false); }

void CoinsClaimPopHandler::WatchVideoClick() {
    AdManager* hub = AdManager::instance.get();
    if (!hub) return;
    engine::Ref<CoinsClaimPopHandler> self = this;
    // The answer comes after the video, when the page or the hub may be gone. That is why the page
    // is held by a Ref and both are looked up again, instead of using the pointers from the click.
    hub->ShowRewardVideoWithCallback([self](bool rewarded) {
        CoinsClaimPopHandler* page = self.get();
        AdManager* hub = AdManager::instance.get();
        if (!rewarded || !page || !hub) return;
        const int bonus = hub->RewardToWatchAnotherVideo;
        // The bonus is its own payment: no second claim page over this one.
        if (RewardCallbacksHandler* pay = RewardCallbacksHandler::instance.get())
            pay->AddCoins(bonus, RewardDescType::WatchVideo, RewardType::WatchVideoAgain);
        hub->ShowToast(std::to_string(bonus) + " coins added successfully");
        page->Close();
        hub->ShowToast(std::to_string(bonus) + " Coins added successfully");
    });
}
