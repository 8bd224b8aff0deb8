/*
 * A pop-up page with a text and a delayed close button, reached through one shared instance and
 * paid for through the ad hub.
 */
#pragma once
// The share offer.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class SharePopHandler : public engine::Component {
    ENGINE_COMPONENT(SharePopHandler, engine::Component)
public:
    static engine::Ref<SharePopHandler> instance;

    engine::Ref<engine::GameObject> PopUp;
    engine::Ref<engine::GameObject> CloseBtn;
    engine::Ref<engine::Text> Desc;

    void onCreate() override;

    void Open();
    void Close();
    void ShareClick();
};
