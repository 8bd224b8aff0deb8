/*
 * Places children in one pass with a running left edge, rewriting their anchors, size and position
 * each time, so values set on them by hand do not last.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

ENGINE_CLASS_TABLE(HorizontalLayoutGroup, b.field("padding", &HorizontalLayoutGroup::padding)
                                              .field("spacing", &HorizontalLayoutGroup::spacing)
                                              .op("setPaddingLeft", &HorizontalLayoutGroup::setPaddingLeft)
                                              .op("layout", &HorizontalLayoutGroup::layout))

void HorizontalLayoutGroup::layout() {
    float x = static_cast<float>(padding.left);
    for (Transform* child : transform().children()) {
        GameObject& o = child->gameObject();
        // A skipped child takes neither width nor spacing, so the row closes up.
        if (!o.activeSelf()) continue;
        RectTransform* rt = o.getComponent<RectTransform>();
        if (!rt) continue;
        // Read before the anchors are pinned, because a stretched child's size depends on them.
        Vector2 size = rt->size();
        // Pinned to the top-left corner so the row keeps its place when the
        // group's own size changes.
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->sizeDelta = size;
        // With x 10, top padding 5 and a centred pivot, a 100 x 40 child goes to (60, -25); at
        // spacing 8 the next one starts at 118.
        rt->setAnchoredPosition({x + size.x * rt->pivot.x, -static_cast<float>(padding.top) - size.y * (1 - rt->pivot.y)});
        x += size.x + spacing;
    }
}

}  // namespace engine
