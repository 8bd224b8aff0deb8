#pragma once
// The position along a scrolled list, 0 at its start and 1 at its end; `size`
// is the share of the list in view. Every change fires value-changed once.

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Scrollbar : public Selectable {
    ENGINE_COMPONENT(Scrollbar, Selectable)
public:
    UiEvent<float> onValueChanged;

    float value() const { return math::clamp01(value_); }
    // Clamped into 0..1; not-a-number is refused with a warning.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float size() const { return math::clamp01(size_); }
    void setSize(float s);

private:
    void apply(float v, bool notify);

    float value_ = 0;
    float size_ = 0.2f;
};

}  // namespace engine
