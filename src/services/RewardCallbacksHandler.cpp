/*
 * Turns a rewarded video or a granted payment into coins on the player's balance. The video
 * call-back asks the hub what kind of reward is due and passes coin rewards to AddCoins. AddCoins
 * checks the amount, changes the balance and then opens the claim pop-up where the payment type
 * calls for one.
 */
#include "services/RewardCallbacksHandler.h"

#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "services/AdManager.h"
#include "services/CoinsClaimPopHandler.h"
#include "state/Upgradepage.h"

using engine::Log;

engine::Ref<RewardCallbacksHandler> RewardCallbacksHandler::instance;

namespace {
ENGINE_STATIC_FIELD(RewardCallbacksHandler, instance);
}  // namespace

ENGINE_CLASS_TABLE(RewardCallbacksHandler, b.op("VideoRewardCallback", &RewardCallbacksHandler::VideoRewardCallback))

void RewardCallbacksHandler::onCreate() { instance = this; }

void RewardCallbacksHandler::VideoRewardCallback(bool rewarded) {
    // An unrewarded video ends here, before the hub is looked up.
    if (!rewarded) return;
    AdManager* hub = AdManager::instance.get();
    if (!hub) {
        Log::error("RewardCallbacksHandler: a watched video with no ad hub to say what it pays");
        return;
    }
    switch (hub->VideoRewardType) {
        case RewardType::Coins:
            Log::info("------ Give coins as reward");
            AddCoins(hub->VideoRewardCoins, RewardDescType::WatchVideo, RewardType::Coins);
            break;
        case RewardType::DoubleCoins: Log::info("----- Give Double coins as reward"); break;
        case RewardType::Resume: Log::info("----- Resume Game play"); break;
        default: break;
    }
}

void RewardCallbacksHandler::AddCoins(int coins, RewardDescType desc, RewardType type) {
    // A negative payment would quietly take coins away: a caller's mistake.
    if (coins < 0) {
        Log::error("RewardCallbacksHandler: refused to pay {} coins", coins);
        return;
    }
    // The balance changes before the pop-up is looked for, so a missing pop-up costs the player
    // the confirmation but not the coins. Zero passes the check above: it adds nothing, yet still
    // reaches the pop-up.
    Upgradepage::Addcash(coins);
    // The welcome gift has its own page, and the watch-again bonus is paid
    // from inside the claim pop-up already showing.
    if (type == RewardType::WelcomeGift || type == RewardType::WatchVideoAgain) return;
    if (CoinsClaimPopHandler::instance) CoinsClaimPopHandler::instance->Open(coins, desc);
    else Log::error("RewardCallbacksHandler: {} coins paid with no claim pop-up to confirm them", coins);
}
