#pragma once
// A button that dips when pressed and bounces back when let go.

#include "platform/core/ClassInfo.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

class UIButtonClickAnimation : public engine::Component,
                               public engine::PointerDownHandler,
                               public engine::PointerUpHandler {
    ENGINE_COMPONENT(UIButtonClickAnimation, engine::Component)
public:
    static constexpr float kPressedScale = 0.75f;
    static constexpr float kTweenTime = 0.1f;
    static constexpr float kReleaseDelay = 0.1f;

    // The resting scale, taken each time the button is enabled.
    engine::Vector3 scalevalues{1, 1, 1};

    void onEnable() override;
    void onDisable() override;
    void onPointerDown(const engine::PointerEventData& data) override;
    void onPointerUp(const engine::PointerEventData& data) override;
};
