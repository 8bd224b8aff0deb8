#include "services/RatePopHandler.h"

#include "platform/core/StaticRegistry.h"
#include "platform/core/World.h"
#include "platform/device/UrlOpener.h"
#include "platform/prefs/Prefs.h"
#include "services/AdManager.h"
#include "services/PopupKit.h"
#include "services/WebViewController.h"

engine::Ref<RatePopHandler> RatePopHandler::instance;
engine::AdSignal<> RatePopHandler::RateSuccessCallBack;

namespace {
ENGINE_STATIC_FIELD(RatePopHandler, instance);

// Subscribers belong to one run of the game: a fresh start (a test, the
// driver's reset) must not call the rate buttons of a world that is gone.
const bool g_rateSignalReset = [] {
    engine::StaticEntry e;
    e.name = "RatePopHandler.RateSuccessCallBack";
    e.typeName = "signal";
    e.reset = [] { RatePopHandler::RateSuccessCallBack.clear(); };
    e.toText = [] { return std::string("(subscribers)"); };
    e.fromText = [](std::string_view) { return false; };
    engine::StaticRegistry::add(std::move(e));
    return true;
}();

constexpr int kStarsToRate = 4;  // fewer stars get a thank-you instead of the store
constexpr float kRatePaymentDelay = 2;
}  // namespace

ENGINE_CLASS_TABLE(RatePopHandler, b.field("PopUp", &RatePopHandler::PopUp)
    .field("FillStars", &RatePopHandler::FillStars)
    .field("RateBtn", &RatePopHandler::RateBtn)
    .field("ThankYouBtn", &RatePopHandler::ThankYouBtn)
    .field("Desc", &RatePopHandler::Desc)
    .op("Open", &RatePopHandler::Open)
    .op("Close", &RatePopHandler::Close)
    .op("StarClick", &RatePopHandler::StarClick)
    .op("RateClick", &RatePopHandler::RateClick)
    .op("ThankYouClick", &RatePopHandler::ThankYouClick))

void RatePopHandler::onCreate() {
    instance = this;
    gameObject().setActive(false);
}

void RatePopHandler::Open() {
    gameObject().setActive(true);
    for (const auto& star : FillStars) popupkit::Show(star.get(), false);
    popupkit::Show(RateBtn.get(), false);
    popupkit::Show(ThankYouBtn.get(), false);
    if (AdManager* hub = AdManager::instance.get(); hub && Desc && !hub->RateDesc.empty()) Desc->setText(hub->RateDesc);
    popupkit::PlayEntrance(PopUp.get());
}

void RatePopHandler::Close() {
    if (AdManager* hub = AdManager::instance.get()) hub->RatePopupCheckDone();
    gameObject().setActive(false);
}

// Stars lit before stay lit: a player who tries five then two sees all five.
void RatePopHandler::StarClick(int StarCount) {
    popupkit::Show(RateBtn.get(), false);
    popupkit::Show(ThankYouBtn.get(), false);
    for (int i = 0; i < static_cast<int>(FillStars.size()) && i < StarCount; ++i)
        popupkit::Show(FillStars[i].get(), true);
    popupkit::Show(StarCount >= kStarsToRate ? RateBtn.get() : ThankYouBtn.get(), true);
}

void RatePopHandler::RateClick() {
    engine::Prefs::setString("IsRated", "true");
    world().service<engine::UrlOpener>().open(engine::UrlOpener::storeLink(WebViewController::PackageId()));
    // The payment runs on the hub: this page is hidden in a moment, and its
    // routines would stop with it.
    if (AdManager* hub = AdManager::instance.get(); hub && hub->RateCoins > 0)
        hub->startRoutine(hub->AddCoinsWithDelay(kRatePaymentDelay, hub->RateCoins, RewardDescType::Rating));
    RateSuccessCallBack.emit();
    Close();
}

void RatePopHandler::ThankYouClick() {
    engine::Prefs::setString("IsRated", "true");
    RateSuccessCallBack.emit();
    Close();
}
