#pragma once
// A follow button: its click runs the ad hub's InstagramFollow with the coins it pays.

#include "platform/core/ClassInfo.h"

class InstagramFollowHandler : public engine::Component {
    ENGINE_COMPONENT(InstagramFollowHandler, engine::Component)
public:
    int RewardCoins = 0;

    void onFirstRun() override;
};
