#pragma once
// Lets the pointer hit the graphics of the canvas on its object: without an
// enabled one, a canvas is drawn but touches go through it. A graphic belongs
// to the nearest canvas above it, so a nested canvas needs its own. The hit
// tests themselves are the world's UI registry's.

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

class Canvas;
class World;

class GraphicRaycaster : public Component {
    ENGINE_COMPONENT(GraphicRaycaster, Component)
public:
    Canvas* canvas() const;

    // Every raycast target of this canvas under the point, front to back.
    std::vector<RaycastResult> raycast(Vector2 screenPoint) const;
    void raycast(const PointerEventData& data, std::vector<RaycastResult>& results) const;

    // Every raycast target of every canvas under the point, front to back.
    // `only` keeps the hits of one ray caster.
    static std::vector<RaycastResult> raycastWorld(const World& world, Vector2 screenPoint,
                                                   const GraphicRaycaster* only = nullptr);
};

}  // namespace engine
