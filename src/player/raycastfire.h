#pragma once
// The shot resolver.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class raycastfire : public engine::Component {
    ENGINE_COMPONENT(raycastfire, engine::Component)
public:
    // A shot was fired a moment ago.
    static bool IsShooting;
};
