#pragma once
// The in-game pause page: the game stands still while it is shown, and the
// player can give up the mission from it.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class PausePage : public engine::Component {
    ENGINE_COMPONENT(PausePage, engine::Component)
public:
    void Open();
    void Close();
    void ContinueTheGame();
    // Gives up: the level-fail page follows, with the clock running again.
    void Retry();
};
