#pragma once
// The in-game level-fail page: shown when a finish-trigger level is given up.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class LevelFailPage : public engine::Component {
    ENGINE_COMPONENT(LevelFailPage, engine::Component)
public:
    void Open();
    void Close();
    // Back to the menu through the loading page.
    void Next();
};
