#include "menus/UIButtonClickAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

ENGINE_CLASS_TABLE(UIButtonClickAnimation, b.field("scalevalues", &UIButtonClickAnimation::scalevalues))

void UIButtonClickAnimation::onEnable() { scalevalues = transform().localScale(); }

void UIButtonClickAnimation::onDisable() {
    // A page closed under a pressed button must not leave it shrunk for the
    // next time the page shows.
    if (engine::Tween::count(gameObject()) > 0) engine::Tween::stop(gameObject());
    transform().setLocalScale(scalevalues);
}

void UIButtonClickAnimation::onPointerDown(const engine::PointerEventData& /*data*/) {
    engine::Tween::scaleFrom(gameObject(), scalevalues * kPressedScale,
                             {.time = kTweenTime, .delay = 0, .easeType = engine::EaseType::linear});
}

void UIButtonClickAnimation::onPointerUp(const engine::PointerEventData& /*data*/) {
    engine::Tween::scaleTo(gameObject(), scalevalues,
                           {.time = kTweenTime, .delay = kReleaseDelay, .easeType = engine::EaseType::easeOutBounce});
}
