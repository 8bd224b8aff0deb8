#include "services/RatePopHandler.h"

#include "platform/core/StaticRegistry.h"

engine::Ref<RatePopHandler> RatePopHandler::instance;

namespace {
ENGINE_STATIC_FIELD(RatePopHandler, instance);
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

void RatePopHandler::onCreate() {}
void RatePopHandler::Open() {}
void RatePopHandler::Close() {}
void RatePopHandler::StarClick(int /*StarCount*/) {}
void RatePopHandler::RateClick() {}
void RatePopHandler::ThankYouClick() {}
