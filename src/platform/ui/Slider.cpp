/*
 * Keeps a number in a range and mirrors it in the anchors of the fill and handle rects. A pointer
 * position becomes a fraction, then a value, and goes through setValue like a call from code.
 * apply and reapply both store the value, move the visuals and only then fire the event, so
 * listeners find the slider already up to date.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

ENGINE_CLASS_TABLE(Slider, b.field("minValue", &Slider::minValue_)
                               .field("maxValue", &Slider::maxValue_)
                               .field("wholeNumbers", &Slider::wholeNumbers_)
                               .field("value", &Slider::value_, &Slider::setValue)
                               .field("direction", &Slider::direction)
                               .field("fillRect", &Slider::fillRect)
                               .field("handleRect", &Slider::handleRect)
                               .field("onValueChanged", &Slider::onValueChanged)
                               .op("setValue", &Slider::setValue))

float Slider::constrain(float v) const {
    // The bounds may be set in reverse, but the clamp needs the lower one first.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = math::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::apply(float v, bool notify) {
    if (std::isnan(v)) {
        Log::warning("{}: slider value must be a number", gameObject().name());
        return;
    }
    float before = value();
    value_ = constrain(v);
    updateVisuals();
    if (notify && value_ != before) onValueChanged.invoke(value_);
}

void Slider::setValue(float v) { apply(v, true); }
void Slider::setValueWithoutNotify(float v) { apply(v, false); }

// The range and rounding change what the stored value reads as; a change
// the player can see fires like any other.
void Slider::reapply(float before) {
    value_ = constrain(value_);
    updateVisuals();
    if (value_ != before) onValueChanged.invoke(value_);
}

void Slider::setMinValue(float v) {
    if (std::isnan(v) || v == minValue_) return;
    float before = value();
    minValue_ = v;
    reapply(before);
}

void Slider::setMaxValue(float v) {
    if (std::isnan(v) || v == maxValue_) return;
    // Must be read under the old maximum: with the value at 8, lowering the maximum from 10 to 5
    // gives 8 before and 5 after, so the event fires. Read later, both would be 5.
    float before = value();
    maxValue_ = v;
    reapply(before);
}

void Slider::setWholeNumbers(bool on) {
    if (on == wholeNumbers_) return;
    float before = value();
    wholeNumbers_ = on;
    reapply(before);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero; the slider reads as being at its start instead.
    if (maxValue_ == minValue_) return 0;
    return math::inverseLerp(minValue_, maxValue_, value());
}

void Slider::setNormalizedValue(float t) {
    if (std::isnan(t)) return;
    setValue(minValue_ + (maxValue_ - minValue_) * math::clamp01(t));
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {1, 1};
        // A reversed slider fills from the far edge: at 0.25 the fill spans 0.75 to 1.
        if (reversed) fill->anchorMin[axis] = 1 - t;
        else fill->anchorMax[axis] = t;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {0, 0};
        handle->anchorMax = {1, 1};
        // The two anchors meet on this axis, so the handle keeps its own size along it and only
        // moves.
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1 - t : t;
    }
}

void Slider::setFromPointer(const PointerEventData& data) {
    RectTransform* rt = getComponent<RectTransform>();
    Vector2 local;
    if (!rt || !rt->screenPointToLocalPoint(data.position, local)) return;
    Rect r = rt->rect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    if (r.size[axis] <= 0) return;
    // Measured from the rect's low edge: at width 200 with a centred pivot, local 50 gives (50 +
    // 100) / 200 = 0.75, which a reversed direction turns into 0.25.
    float t = math::clamp01((local[axis] - r.min[axis]) / r.size[axis]);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::onPointerDown(const PointerEventData& data) {
    Selectable::onPointerDown(data);
    if (isInteractable()) setFromPointer(data);
}

void Slider::onDrag(const PointerEventData& data) {
    if (isInteractable()) setFromPointer(data);
}

}  // namespace engine
