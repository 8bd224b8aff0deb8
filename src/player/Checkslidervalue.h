#pragma once
// The look-sensitivity slider of the settings: shows the saved step and saves
// the step the player picks (whole steps 0..10).

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

namespace engine {
class Slider;
}

class Checkslidervalue : public engine::Component {
    ENGINE_COMPONENT(Checkslidervalue, engine::Component)
public:
    // The current sensitivity step (a copy of the saved one).
    static int Sensitivityvalue;

    engine::Ref<engine::Slider> _Slidervalue;

    void onCreate() override;
    void onEnable() override;

    // Bound to the slider's value change.
    void CheckSlidervaluefunc();
};
