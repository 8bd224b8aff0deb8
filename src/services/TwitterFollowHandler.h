#pragma once
// A follow button: its click runs the ad hub's TwitterFollow with the coins it pays.

#include "platform/core/ClassInfo.h"

class TwitterFollowHandler : public engine::Component {
    ENGINE_COMPONENT(TwitterFollowHandler, engine::Component)
public:
    int RewardCoins = 0;

    void onFirstRun() override;
};
