#pragma once
// The free-world set-up page.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class FreeWorldTargetPage : public engine::Component {
    ENGINE_COMPONENT(FreeWorldTargetPage, engine::Component)
public:
    // Enemies the player chose to fight.
    static int AITargetVal;
    // Difficulty the player chose.
    static int AIDificulty;
};
