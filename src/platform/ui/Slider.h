#pragma once
// A value between a minimum and a maximum, optionally in whole steps, that
// the player sets by pressing or dragging along the slider. Every change of
// the value, by code or by the player, fires value-changed once; setting the
// value it already has fires nothing.

#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable, public DragHandler {
    ENGINE_COMPONENT(Slider, Selectable)
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Direction direction = Direction::LeftToRight;
    // Optional: stretched to the value, and placed at it.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // The range and rounding re-apply to the current value (and fire when
    // that changes it).
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);

    float value() const { return constrain(value_); }
    // Clamped into the range and, with whole numbers, rounded to the nearest
    // one. A value that is not a number is refused with a warning.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void onEnable() override { updateVisuals(); }
    void onPointerDown(const PointerEventData& data) override;
    void onDrag(const PointerEventData& data) override;

private:
    float constrain(float v) const;
    void apply(float v, bool notify);
    void reapply(float before);
    void updateVisuals();
    void setFromPointer(const PointerEventData& data);

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace engine
