#pragma once
// Pays what the ad hub grants: the default reward of a watched video and
// every coin payment, which the coins-claim pop-up then confirms.

#include "platform/core/ClassInfo.h"
#include "services/AdTypes.h"

class RewardCallbacksHandler : public engine::Component {
    ENGINE_COMPONENT(RewardCallbacksHandler, engine::Component)
public:
    static engine::Ref<RewardCallbacksHandler> instance;

    void onCreate() override;

    // The default reward of a video no caller asked for.
    void VideoRewardCallback(bool rewarded);
    // Adds to the balance; every payment but the welcome gift and the
    // watch-again bonus opens the coins-claim pop-up.
    void AddCoins(int coins, RewardDescType desc, RewardType type);
};
