#pragma once
// The free-world content: the map's soldier spawners wait switched off, and
// when the player has confirmed the set-up page the content comes alive and
// switches on as many of them as he asked for, chosen at random, so each
// mission on the same map meets its enemies somewhere else.

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class FreeWorld : public engine::Component {
    ENGINE_COMPONENT(FreeWorld, engine::Component)
public:
    // Kept for the designers' hierarchy; nothing reads it.
    engine::Ref<engine::GameObject> AiplayerParent;
    // The map's soldier spawners.
    std::vector<engine::Ref<engine::GameObject>> AIPlayerList;
    // Soldiers chosen so far.
    int count = 0;
    // The last random draw.
    int temp = 0;
    // The chosen indexes into AIPlayerList, in the order they were drawn.
    std::vector<int> AiOrder;

    void onCreate() override;
    void onFirstRun() override;

private:
    void chooseSoldiers();
    void activateSoldiers();
};
