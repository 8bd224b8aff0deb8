#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {

ENGINE_CLASS_TABLE(GraphicRaycaster, (void)b)

namespace {

struct Hit {
    RaycastResult result;
    int canvasIndex;
};

// Walks one root canvas in draw order, keeping the frame of each level and
// the canvas each graphic belongs to.
struct CanvasWalk {
    Vector2 point;
    const GraphicRaycaster* only;
    int sortingOrder;
    int canvasIndex;
    int depth = 0;
    std::vector<Hit>& hits;

    void visit(const GameObject& o, const RectPlacement& parentFrame, const Canvas* owner, bool isRoot) {
        if (!o.activeInHierarchy() || o.isDestroying()) return;
        RectPlacement frame;
        const RectTransform* rt = o.getComponent<RectTransform>();
        if (isRoot) {
            frame = owner->rootPlacement();
        } else {
            if (const Canvas* nested = o.getComponent<Canvas>()) {
                if (!nested->isActiveAndEnabled()) return;  // not drawn, so not hit
                owner = nested;
            }
            frame = rt ? rt->placeIn(parentFrame) : parentFrame;
        }
        const GraphicRaycaster* caster = owner->raycaster();
        bool casting = caster && caster->isActiveAndEnabled() && (!only || only == caster);
        for (const Graphic* g : o.getComponents<Graphic>()) {
            int d = depth++;
            if (!casting || !rt || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
            if (!frame.screenRect().contains(point)) continue;
            RaycastResult r;
            r.gameObject = Ref<GameObject>(const_cast<GameObject&>(o));
            r.graphic = Ref<Graphic>(const_cast<Graphic*>(g));
            r.module = Ref<GraphicRaycaster>(const_cast<GraphicRaycaster*>(caster));
            r.name = o.name();
            r.sortingOrder = sortingOrder;
            r.depth = d;
            r.screenPosition = point;
            hits.push_back({std::move(r), canvasIndex});
        }
        for (const Transform* child : o.transform().children()) visit(child->gameObject(), frame, owner, false);
    }
};

}  // namespace

Canvas* GraphicRaycaster::canvas() const { return getComponent<Canvas>(); }

std::vector<RaycastResult> GraphicRaycaster::raycastWorld(const World& world, Vector2 screenPoint,
                                                          const GraphicRaycaster* only) {
    std::vector<Hit> hits;
    int index = 0;
    for (Canvas* c : world.findObjectsOfType<Canvas>()) {
        if (!c->isRootCanvas() || !c->isActiveAndEnabled()) continue;
        CanvasWalk walk{screenPoint, only, c->sortingOrder, index++, 0, hits};
        walk.visit(c->gameObject(), {}, c, true);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
        if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
        return a.result.depth > b.result.depth;
    });
    std::vector<RaycastResult> out;
    out.reserve(hits.size());
    for (Hit& h : hits) out.push_back(std::move(h.result));
    return out;
}

std::vector<RaycastResult> GraphicRaycaster::raycast(Vector2 screenPoint) const {
    if (!isActiveAndEnabled()) return {};
    return raycastWorld(world(), screenPoint, this);
}

void GraphicRaycaster::raycast(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    std::vector<RaycastResult> hits = raycast(data.position);
    results.insert(results.end(), hits.begin(), hits.end());
}

}  // namespace engine
