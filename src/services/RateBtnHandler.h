#pragma once
// A rate button on a page: it opens the rate offer until the player has
// rated, then stays disabled.

#include "platform/core/ClassInfo.h"

class RateBtnHandler : public engine::Component {
    ENGINE_COMPONENT(RateBtnHandler, engine::Component)
public:
    void onEnable() override;
    void onDisable() override;
    void onFirstRun() override;

    void RateClicked();
    void SuccessCallBack();

private:
    int subscription_ = 0;
};
