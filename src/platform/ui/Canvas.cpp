/*
 * Works out where a canvas stands among its ancestors and how screen pixels map to its units.
 * Scale and placement are computed on each call from the shared screen size and the scaler on the
 * same object, so nothing here needs refreshing after a resize. Creation and destruction are
 * passed on to the world's UI registry.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/UiRegistry.h"

namespace engine {
ENGINE_CLASS_TABLE(Canvas, b.field("sortingOrder", &Canvas::sortingOrder))

// The UI lays itself out on the one screen the rendering state keeps.
Vector2 Canvas::screenSize() { return {float(Screen::width), float(Screen::height)}; }

bool Canvas::setScreenSize(Vector2 size) {
    // NaN fails both <= 0 comparisons, so it needs the finiteness test; lround below has no
    // meaningful result for it.
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x <= 0 || size.y <= 0) {
        Log::warning("UI: a screen of {} x {} pixels is refused", size.x, size.y);
        return false;
    }
    return Screen::setResolution(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)));
}

bool Canvas::isRootCanvas() const {
    const Transform* p = transform().parent();
    return !p || !p->gameObject().getComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Goes on to the top of the hierarchy instead of stopping at the first hit, so the outermost
    // canvas wins. With none above, the canvas returns itself.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject().getComponent<Canvas>()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    CanvasScaler* s = scaler();
    if (!s || !s->isActiveAndEnabled()) return 1;
    return s->scaleFor(screenSize());
}

RectPlacement Canvas::rootPlacement() const {
    float f = scaleFactor();
    RectPlacement out;
    out.placed = true;
    const Vector2 screen = screenSize();
    out.origin = screen * 0.5f;
    out.scale = {f, f};
    // At a scale of 2, a 1280 x 720 screen is 640 x 360 units and the rect starts at (-320, -180).
    Vector2 size = screen / f;
    out.rect = {-size * 0.5f, size};
    return out;
}

GraphicRaycaster* Canvas::raycaster() const { return getComponent<GraphicRaycaster>(); }
CanvasScaler* Canvas::scaler() const { return getComponent<CanvasScaler>(); }

void Canvas::onCreate() { UiRegistry::of(world()).canvasCreated(*this); }

void Canvas::onDestroy() {
    if (UiRegistry* ui = UiRegistry::find(world())) ui->canvasDestroyed(*this);
}

}  // namespace engine
