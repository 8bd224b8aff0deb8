#pragma once
// A diagnostic page for trying the ad networks by hand: one button asks for
// an interstitial, the other for a rewarded video, and each stays away for
// ten seconds so the networks are not asked faster than they can fill.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class TestMenu : public engine::Component {
    ENGINE_COMPONENT(TestMenu, engine::Component)
public:
    static constexpr float kWaitSeconds = 10;

    engine::Ref<engine::GameObject> AdBtn;
    engine::Ref<engine::GameObject> VideoBtn;
    engine::Ref<engine::Text> Text1;
    engine::Ref<engine::Text> Text2;
    bool adClick = false;
    bool VideoClick = false;
    float Adtimerval = kWaitSeconds;
    float Videotimerval = kWaitSeconds;

    void onFrame() override;

    void Adclicked();
    void Videoclicked();
};
