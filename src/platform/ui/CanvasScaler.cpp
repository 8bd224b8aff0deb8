#include "platform/ui/CanvasScaler.h"

#include <cmath>

namespace engine {

ENGINE_CLASS_TABLE(CanvasScaler, b.field("uiScaleMode", &CanvasScaler::uiScaleMode)
                                     .field("referenceResolution", &CanvasScaler::referenceResolution)
                                     .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
                                     .field("scaleFactor", &CanvasScaler::scaleFactor))

float CanvasScaler::scaleFor(Vector2 screen) const {
    // A scale of zero or less (or one that is not a number) would fold the
    // whole UI into a point; such settings draw at one unit per pixel.
    auto usable = [](float f) { return std::isfinite(f) && f > 0 ? f : 1.0f; };
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return usable(scaleFactor);
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0)) return 1;
    float match = math::clamp01(matchWidthOrHeight);
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    return usable(std::exp2(logWidth + (logHeight - logWidth) * match));
}

}  // namespace engine
