#pragma once
// Something a canvas draws: a text, an image or a raw image. A graphic that
// is a raycast target takes the pointer where it lies in front, whether or
// not it reacts itself, so an opaque panel keeps touches off what is behind
// it; a disabled graphic or one on an inactive object is not drawn and takes
// nothing.

#include "platform/core/ClassInfo.h"
#include "platform/core/Math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
    ENGINE_COMPONENT(Graphic, Component)
public:
    Color colour{1, 1, 1, 1};
    bool raycastTarget = true;

    void setAlpha(float alpha) { colour.w = math::clamp01(alpha); }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // Drawn now, and its rect covers the point (what lies in front is not
    // considered).
    bool coversScreenPoint(Vector2 screenPoint) const;
};

}  // namespace engine
