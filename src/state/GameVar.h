#pragma once
// Picks the control scheme the sniper camera reads: 3 is the touch scheme of
// phones, 1 the desktop one.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class GameVar : public engine::Component {
    ENGINE_COMPONENT(GameVar, engine::Component)
public:
    static int GameControlles;
    static engine::Ref<GameVar> myScript;

    // Set in the scene: play with the touch scheme wherever the game runs.
    bool Is_Test = false;

    void onCreate() override;
    void onFirstRun() override;
};
