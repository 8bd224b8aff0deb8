/*
 * Keeps the scroll position and the share in view within 0 to 1. Both value setters meet in apply,
 * which clamps, stores and only then fires the event if asked to.
 */
#include "platform/ui/Scrollbar.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

ENGINE_CLASS_TABLE(Scrollbar, b.field("value", &Scrollbar::value_, &Scrollbar::setValue)
                                  .field("size", &Scrollbar::size_)
                                  .field("onValueChanged", &Scrollbar::onValueChanged)
                                  .op("setValue", &Scrollbar::setValue))

void Scrollbar::apply(float v, bool notify) {
    if (std::isnan(v)) {
        Log::warning("{}: scroll value must be a number", gameObject().name());
        return;
    }
    // Read through the clamping getter, so setting 1.5 while at 1 stores 1 and fires nothing.
    float before = value();
    value_ = math::clamp01(v);
    if (notify && value_ != before) onValueChanged.invoke(value_);
}

void Scrollbar::setValue(float v) { apply(v, true); }
void Scrollbar::setValueWithoutNotify(float v) { apply(v, false); }

void Scrollbar::setSize(float s) {
    if (!std::isnan(s)) size_ = math::clamp01(s);
}

}  // namespace engine
