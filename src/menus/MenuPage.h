#pragma once
// The page manager's main page.

#include "platform/core/ClassInfo.h"

class MenuPage : public engine::Component {
    ENGINE_COMPONENT(MenuPage, engine::Component)
public:
    void onFirstRun() override;

    void Open();
    void Close();
};
