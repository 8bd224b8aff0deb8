#include "services/RateBtnHandler.h"

#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "services/AdManager.h"
#include "services/PopupKit.h"
#include "services/RatePopHandler.h"

ENGINE_CLASS_TABLE(RateBtnHandler, b.op("RateClicked", &RateBtnHandler::RateClicked)
    .op("SuccessCallBack", &RateBtnHandler::SuccessCallBack))

namespace {
bool Rated() { return engine::Prefs::getString("IsRated", "false") == "true"; }
}  // namespace

void RateBtnHandler::onEnable() {
    // A button hidden while the player rated missed the call-back.
    if (Rated()) popupkit::SetInteractable(&gameObject(), false);
    // The signal outlives this button; the handle keeps a call-back from
    // reaching a button that has been destroyed meanwhile.
    engine::Ref<RateBtnHandler> self = this;
    subscription_ = RatePopHandler::RateSuccessCallBack.subscribe([self] {
        if (RateBtnHandler* button = self.get()) button->SuccessCallBack();
    });
}

void RateBtnHandler::onDisable() {
    RatePopHandler::RateSuccessCallBack.unsubscribe(subscription_);
    subscription_ = 0;
}

void RateBtnHandler::onFirstRun() {
    auto* button = getComponent<engine::Button>();
    if (!button) return;
    if (Rated()) {
        button->setInteractable(false);
        return;
    }
    button->setInteractable(true);
    engine::Ref<RateBtnHandler> self = this;
    button->onClick.addListener([self] {
        if (RateBtnHandler* handler = self.get()) handler->RateClicked();
    });
}

void RateBtnHandler::RateClicked() {
    if (AdManager* hub = AdManager::instance.get()) hub->ShowRatePopUp();
}

void RateBtnHandler::SuccessCallBack() { popupkit::SetInteractable(&gameObject(), false); }
