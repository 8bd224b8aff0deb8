#include "services/WelcomePageHandler.h"

#include "platform/core/StaticRegistry.h"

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

void WelcomePageHandler::onCreate() {}
void WelcomePageHandler::Open() {}
void WelcomePageHandler::Close() {}
void WelcomePageHandler::claimBtnClick() {}
void WelcomePageHandler::Acceptbuttonclicked() {}
void WelcomePageHandler::Closeappclicked() {}
void WelcomePageHandler::Termsbuttonclicked() {}
void WelcomePageHandler::Privacypolicyclicked() {}
