#pragma once
// The back key: the maker's exit web page when the network allows, else the
// game's own "leave?" panel.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class ExitPopHandler : public engine::Component {
    ENGINE_COMPONENT(ExitPopHandler, engine::Component)
public:
    static engine::Ref<ExitPopHandler> instance;

    engine::Ref<engine::GameObject> ExitInNoNet;  // the exit pop-up itself
    engine::Ref<engine::GameObject> PopUp;
    engine::Ref<engine::GameObject> YesBtn;
    engine::Ref<engine::GameObject> NoBtn;
    bool isNativeExtiOpened = false;

    void onCreate() override;
    void onFrame() override;

    void YesClick();
    void NoClick();
};
