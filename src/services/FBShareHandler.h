#pragma once
// A follow button: its click runs the ad hub's FacebookShare with the coins it pays.

#include "platform/core/ClassInfo.h"

class FBShareHandler : public engine::Component {
    ENGINE_COMPONENT(FBShareHandler, engine::Component)
public:
    int RewardCoins = 0;

    void onFirstRun() override;
};
