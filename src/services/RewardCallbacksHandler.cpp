#include "services/RewardCallbacksHandler.h"

#include "platform/core/StaticRegistry.h"

engine::Ref<RewardCallbacksHandler> RewardCallbacksHandler::instance;

namespace {
ENGINE_STATIC_FIELD(RewardCallbacksHandler, instance);
}  // namespace

ENGINE_CLASS_TABLE(RewardCallbacksHandler, b.op("VideoRewardCallback", &RewardCallbacksHandler::VideoRewardCallback))

void RewardCallbacksHandler::onCreate() {}
void RewardCallbacksHandler::VideoRewardCallback(bool /*rewarded*/) {}
void RewardCallbacksHandler::AddCoins(int /*coins*/, RewardDescType /*desc*/, RewardType /*type*/) {}
