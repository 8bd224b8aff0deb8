#pragma once
// The player's body. Its statics carry the gun into the level.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class playercontroller : public engine::Component {
    ENGINE_COMPONENT(playercontroller, engine::Component)
public:
    // The player of the loaded level.
    static engine::Ref<playercontroller> Obj;
    // Gun the player carries into the level.
    static int Gunindexvalue;
};
