#pragma once
// The look-sensitivity slider of the settings: shows the saved step and saves
// the step the player picks (whole steps 0..10). A level carries one from its
// start, so the saved step is in force before any slider is touched.

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

namespace engine {
class Slider;
}

class Checkslidervalue : public engine::Component {
    ENGINE_COMPONENT(Checkslidervalue, engine::Component)
public:
    // The steps the look-speed table has.
    static constexpr int kMinStep = 0;
    static constexpr int kMaxStep = 10;
    // The current sensitivity step: the saved one, brought into the steps
    // there are (the save itself keeps what was written).
    static int Sensitivityvalue;

    engine::Ref<engine::Slider> _Slidervalue;

    void onCreate() override;
    void onEnable() override;

    // Bound to the slider's value change.
    void CheckSlidervaluefunc();
};
