/*
 * Narrows the world's hit test down to one canvas. The event form calls the point form, which
 * passes itself as the filter to the world-wide query, and that one asks the UI registry.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRegistry.h"

namespace engine {

// There are no fields to list; the cast keeps the unused builder from raising a warning.
ENGINE_CLASS_TABLE(GraphicRaycaster, (void)b)

Canvas* GraphicRaycaster::canvas() const { return getComponent<Canvas>(); }

std::vector<RaycastResult> GraphicRaycaster::raycastWorld(const World& world, Vector2 screenPoint,
                                                          const GraphicRaycaster* only) {
    // A world that never made a canvas has nothing to hit.
    UiRegistry* ui = UiRegistry::find(world);
    return ui ? ui->raycast(screenPoint, only) : std::vector<RaycastResult>{};
}

std::vector<RaycastResult> GraphicRaycaster::raycast(Vector2 screenPoint) const {
    if (!isActiveAndEnabled()) return {};
    return raycastWorld(world(), screenPoint, this);
}

void GraphicRaycaster::raycast(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    std::vector<RaycastResult> hits = raycast(data.position);
    // Appends, so hits already gathered from other ray casters stay in front.
    results.insert(results.end(), hits.begin(), hits.end());
}

}  // namespace engine
