#include "services/CoinsClaimPopHandler.h"

#include "platform/core/StaticRegistry.h"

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

void CoinsClaimPopHandler::onCreate() {}
void CoinsClaimPopHandler::Open(int /*coins*/, RewardDescType /*desc*/) {}
void CoinsClaimPopHandler::Close() {}
void CoinsClaimPopHandler::WatchVideoClick() {}
