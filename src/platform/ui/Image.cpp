/*
 * Guards the fill amount and sizes the rect from the sprite registry. The sizing happens once per
 * call, so a sprite set later leaves the rect alone.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRegistry.h"

namespace engine {

ENGINE_CLASS_TABLE(Image, b.field("sprite", &Image::sprite, &Image::setSprite)
                              .field("fillAmount", &Image::fillAmount_, &Image::setFillAmount)
                              .op("setFillAmount", &Image::setFillAmount)
                              .op("setSprite", &Image::setSprite)
                              .op("setNativeSize", &Image::setNativeSize))

void Image::setFillAmount(float amount) {
    // Clamping compares, and comparisons with NaN are false, so it could slip through into the
    // stored fill.
    if (std::isnan(amount)) {
        Log::warning("{}: fill amount must be a number", gameObject().name());
        return;
    }
    fillAmount_ = math::clamp01(amount);
}

void Image::setNativeSize() {
    auto size = SpriteRegistry::find(sprite);
    if (!size) {
        Log::warning("{}: no native size for sprite \"{}\"", gameObject().name(), sprite);
        return;
    }
    RectTransform& rt = RectTransform::of(gameObject());
    // With both anchors on one point the parent's size adds nothing, and sizeDelta is the whole
    // size.
    rt.anchorMax = rt.anchorMin;
    rt.sizeDelta = *size;
}

}  // namespace engine
