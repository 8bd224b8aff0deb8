/*
 * Shows the share offer and, on a click, records the share, asks the hub to open it and starts the
 * coin payment. The page hides itself on creation and on Close, so it is visible only between Open
 * and one of the two ways out.
 */
#include "services/SharePopHandler.h"

#include "platform/core/StaticRegistry.h"
#include "platform/prefs/Prefs.h"
#include "services/AdManager.h"
#include "services/PopupKit.h"

engine::Ref<SharePopHandler> SharePopHandler::instance;

namespace {
ENGINE_STATIC_FIELD(SharePopHandler, instance);
}  // namespace

ENGINE_CLASS_TABLE(SharePopHandler, b.field("PopUp", &SharePopHandler::PopUp)
    .field("CloseBtn", &SharePopHandler::CloseBtn)
    .field("Desc", &SharePopHandler::Desc)
    .op("Open", &SharePopHandler::Open)
    .op("Close", &SharePopHandler::Close)
    .op("ShareClick", &SharePopHandler::ShareClick))

namespace {
constexpr float kSharePaymentDelay = 2;
}  // namespace

void SharePopHandler::onCreate() {
    instance = this;
    gameObject().setActive(false);
}

void SharePopHandler::Open() {
    gameObject().setActive(true);
    // With no hub or an empty text, the label keeps what it already shows.
    if (AdManager* hub = AdManager::instance.get(); hub && Desc && !hub->ShareDesc.empty())
        Desc->setText(hub->ShareDesc);
    popupkit::PlayEntrance(PopUp.get());
    popupkit::OfferCloseLater(CloseBtn.get());
}

void SharePopHandler::Close() { gameObject().setActive(false); }

// The key is written first: when the share sheet fails the offer is still
// not made again, and the failure reaches the caller unpaid.
void SharePopHandler::ShareClick() {
    engine::Prefs::setString("IsFBShared", "true");
    if (AdManager* hub = AdManager::instance.get()) {
        hub->FacebookShare(0);
        // The payment routine is started on the hub because Close hides this page right after.
        // Zero coins start no routine.
        if (hub->ShareCoins > 0)
            hub->startRoutine(hub->AddCoinsWithDelay(kSharePaymentDelay, hub->ShareCoins, RewardDescType::Sharing));
    }
    Close();
}
