#pragma once
// The in-game level-complete page of levels that end through the page
// manager (the finish-trigger levels). It pays nothing and shows no
// statistics: it only opens the next career level.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class LevelCompletePage : public engine::Component {
    ENGINE_COMPONENT(LevelCompletePage, engine::Component)
public:
    void Open();
    void Close();
    // Back to the menu through the loading page.
    void Next();
};
