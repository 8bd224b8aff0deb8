#pragma once
// The rate offer: five stars; four or more lead to the store page, fewer to
// a thank-you.

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/device/AdModel.h"
#include "platform/ui/Text.h"

class RatePopHandler : public engine::Component {
    ENGINE_COMPONENT(RatePopHandler, engine::Component)
public:
    static engine::Ref<RatePopHandler> instance;
    // Everyone who wants to know that the player rated (the rate buttons);
    // a subscriber keeps its id to unsubscribe.
    static engine::AdSignal<> RateSuccessCallBack;

    engine::Ref<engine::GameObject> PopUp;
    std::vector<engine::Ref<engine::GameObject>> FillStars;  // left to right
    engine::Ref<engine::GameObject> RateBtn;
    engine::Ref<engine::GameObject> ThankYouBtn;
    engine::Ref<engine::Text> Desc;

    void onCreate() override;

    void Open();
    void Close();
    void StarClick(int StarCount);
    void RateClick();
    void ThankYouClick();
};
