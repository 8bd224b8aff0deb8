#pragma once
// The root of a screen-space UI: it covers the whole screen, its children's
// rects hang from it, and what it draws lies over the 3-D view. Among root
// canvases a higher sorting order is drawn in front, and on equal orders the
// later one in the scene; inside a canvas the hierarchy order is the draw
// order (a later sibling over an earlier one). A canvas below another one
// draws as part of it, in hierarchy order.

#include "platform/core/ClassInfo.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class CanvasScaler;
class GraphicRaycaster;

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas, Component)
public:
    int sortingOrder = 0;

    // The screen the UI is laid out on, in pixels (1280 × 720 until the
    // window or the device says otherwise). Non-positive sizes are refused.
    static Vector2 screenSize();
    static bool setScreenSize(Vector2 size);

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Canvas units per screen pixel come from the scaler on this object when
    // it is enabled; 1 otherwise.
    float scaleFactor() const;
    // The frame of a root canvas: the whole screen, in canvas units, with its
    // pivot at the centre.
    RectPlacement rootPlacement() const;

    GraphicRaycaster* raycaster() const;
    CanvasScaler* scaler() const;

    // The world's UI knows each canvas from its creation to its destruction.
    void onCreate() override;
    void onDestroy() override;
};

}  // namespace engine
