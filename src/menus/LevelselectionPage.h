#pragma once
// The level selection page of the menu. Its static carries the chosen level
// into the level scene.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class LevelselectionPage : public engine::Component {
    ENGINE_COMPONENT(LevelselectionPage, engine::Component)
public:
    // Level being played in the current mode (1 to 20), or 100 / 200 for the bonus levels.
    static int CurrentLevel;
};
