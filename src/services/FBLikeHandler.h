#pragma once
// A follow button: its click runs the ad hub's FBLike with the coins it pays.

#include "platform/core/ClassInfo.h"

class FBLikeHandler : public engine::Component {
    ENGINE_COMPONENT(FBLikeHandler, engine::Component)
public:
    int RewardCoins = 0;

    void onFirstRun() override;
};
