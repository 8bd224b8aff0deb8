#pragma once
// The small in-game page manager of a level scene.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class InGameUIManager : public engine::Component {
    ENGINE_COMPONENT(InGameUIManager, engine::Component)
public:
    // The page manager of the loaded level.
    static engine::Ref<InGameUIManager> Obj;
    // The menu was entered from a level scene.
    static bool isFromIngame;
};
