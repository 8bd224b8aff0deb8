/*
 * Finds a graphic's rect and canvas through its object and tests screen points against that rect.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

ENGINE_CLASS_TABLE(Graphic, b.field("colour", &Graphic::colour).field("raycastTarget", &Graphic::raycastTarget))

RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

bool Graphic::coversScreenPoint(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    // raycastTarget is not consulted, so true does not mean that the graphic takes the pointer.
    return isActiveAndEnabled() && rt && rt->containsScreenPoint(screenPoint);
}

}  // namespace engine
