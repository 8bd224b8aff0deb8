/*
 * Loads, shows and saves the look-sensitivity step. The prefs hold it between runs, and a static
 * holds the step in force, so it can be read without a slider. Creation, enabling and a slider
 * change all refresh that static through one clamped read of the prefs.
 */
#include "player/Checkslidervalue.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Slider.h"
#include "state/Upgradepage.h"

int Checkslidervalue::Sensitivityvalue = 0;

namespace {
ENGINE_STATIC_FIELD(Checkslidervalue, Sensitivityvalue);

// A missing entry gives 0; a stored 14 counts as 10 and a stored -2 as 0.
int savedStep() {
    return std::clamp(engine::Prefs::getInt(Upgradepage::Sensitivityvalue, 0), Checkslidervalue::kMinStep,
                      Checkslidervalue::kMaxStep);
}
}  // namespace

ENGINE_CLASS_TABLE(Checkslidervalue,
                   b.field("_Slidervalue", &Checkslidervalue::_Slidervalue)
                       .op("CheckSlidervaluefunc", &Checkslidervalue::CheckSlidervaluefunc))

void Checkslidervalue::onCreate() { Sensitivityvalue = savedStep(); }

void Checkslidervalue::onEnable() {
    const int step = savedStep();
    // Showing the saved step is not a choice of the player's: nothing is saved for it.
    if (engine::Slider* s = _Slidervalue.get()) s->setValueWithoutNotify(float(step));
    Sensitivityvalue = step;
}

void Checkslidervalue::CheckSlidervaluefunc() {
    engine::Slider* s = _Slidervalue.get();
    if (!s) {
        engine::Log::warning("Checkslidervalue on \"{}\": no slider; the sensitivity stays {}", gameObject().name(),
                             Sensitivityvalue);
        return;
    }
    // Rounds up, so 3.2 is saved as 4. The write must precede savedStep, which reads the new value
    // back.
    engine::Prefs::setInt(Upgradepage::Sensitivityvalue, int(std::ceil(s->value())));
    Sensitivityvalue = savedStep();
}
