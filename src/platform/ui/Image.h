#pragma once
// A sprite, tinted by its colour. The fill amount shows part of it (health
// and stat bars, the loading bar) and always lies in 0..1.

#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
    ENGINE_COMPONENT(Image, Graphic)
public:
    std::string sprite;  // a name from the sprite registry; empty draws a plain rect

    float fillAmount() const { return math::clamp01(fillAmount_); }
    // Clamped into 0..1; a value that is not a number is refused with a
    // warning and the bar keeps its fill.
    void setFillAmount(float amount);

    void setSprite(std::string name) { sprite = std::move(name); }
    // Sizes the rect to the sprite's pixel size and pins it to its lower
    // anchor, so it keeps that size. Without a known sprite nothing changes
    // (a warning names it).
    void setNativeSize();

private:
    float fillAmount_ = 1;
};

}  // namespace engine
