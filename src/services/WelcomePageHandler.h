#pragma once
// The first start's gate: the welcome gift, the terms and the way in.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class WelcomePageHandler : public engine::Component {
    ENGINE_COMPONENT(WelcomePageHandler, engine::Component)
public:
    static engine::Ref<WelcomePageHandler> instance;

    engine::Ref<engine::GameObject> PopUp;
    engine::Ref<engine::GameObject> ClaimBtn;
    engine::Ref<engine::Text> Desc;

    void onCreate() override;

    void Open();
    void Close();
    void claimBtnClick();
    void Acceptbuttonclicked();
    void Closeappclicked();
    void Termsbuttonclicked();
    void Privacypolicyclicked();
};
