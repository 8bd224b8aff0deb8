#pragma once
// The look-sensitivity slider.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

class Checkslidervalue : public engine::Component {
    ENGINE_COMPONENT(Checkslidervalue, engine::Component)
public:
    // The current sensitivity step (a copy of the saved one).
    static int Sensitivityvalue;
};
