#pragma once
// A follow button: its click runs the ad hub's YoutubeSubscribe with the coins it pays.

#include "platform/core/ClassInfo.h"

class YoutubeSubscribeHandler : public engine::Component {
    ENGINE_COMPONENT(YoutubeSubscribeHandler, engine::Component)
public:
    int RewardCoins = 0;

    void onFirstRun() override;
};
