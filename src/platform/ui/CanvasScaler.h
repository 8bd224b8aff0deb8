#pragma once
// Keeps a canvas's layout the same on every screen: with "scale with screen
// size" a canvas is laid out for the reference resolution and scaled to the
// screen, matching the width, the height or a blend of both (0 width … 1
// height, in log space so a screen twice as wide and half as tall is
// balanced). Disabled, the canvas draws at one unit per pixel.

#include "platform/core/ClassInfo.h"
#include "platform/core/Math.h"

namespace engine {

class CanvasScaler : public Component {
    ENGINE_COMPONENT(CanvasScaler, Component)
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    // Constant pixel size only.
    float scaleFactor = 1;

    // Screen pixels per canvas unit on a screen of this size.
    float scaleFor(Vector2 screen) const;
};

}  // namespace engine
