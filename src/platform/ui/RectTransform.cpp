/*
 * Turns anchors, size, pivot and local scale into a rect on the screen. placementOf climbs the
 * parents to the root canvas, then placeIn builds each frame from its parent's on the way back
 * down; the screen rects and point tests read that result. Nothing is cached here, so a changed
 * anchor shows in the next query, at the price of a walk up the parents.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

ENGINE_CLASS_TABLE(RectTransform, b.field("anchorMin", &RectTransform::anchorMin)
                                      .field("anchorMax", &RectTransform::anchorMax)
                                      .field("sizeDelta", &RectTransform::sizeDelta)
                                      .field("pivot", &RectTransform::pivot))

bool RectPlacement::toLocal(Vector2 screen, Vector2& local) const {
    // A zero scale would divide by zero, so local is left untouched and the caller must check the
    // result.
    if (!placed || scale.x == 0 || scale.y == 0) return false;
    local = (screen - origin) / scale;
    return true;
}

Rect RectPlacement::screenRect() const {
    if (!placed) return {};
    Vector2 a = toScreen(rect.min), b = toScreen(rect.max());
    // A negative scale swaps the corners: with origin 200, scale -1 and local x from 0 to 100 they
    // land at 200 and 100, so lo is 100 and the width stays positive.
    Vector2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo, hi - lo};
}

RectTransform& RectTransform::of(GameObject& object) {
    if (auto* rt = object.getComponent<RectTransform>()) return *rt;
    return *object.addComponent<RectTransform>();
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3& p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::setAnchoredPosition(Vector2 p) {
    Vector3 local = transform().localPosition();
    transform().setLocalPosition({p.x, p.y, local.z});
}

Rect RectTransform::rectIn(const Rect& parentRect) const {
    Vector2 span = (anchorMax - anchorMin) * parentRect.size;
    Vector2 size = span + sizeDelta;
    // The pivot is the local origin: a size of 100 with pivot 0.25 runs from -25 to 75.
    return {-size * pivot, size};
}

Rect RectTransform::rect() const {
    if (Canvas* c = getComponent<Canvas>(); c && c->isRootCanvas()) return c->rootPlacement().rect;
    Rect parentRect;
    if (const Transform* p = transform().parent()) parentRect = placementOf(p->gameObject()).rect;
    return rectIn(parentRect);
}

void RectTransform::setSize(Vector2 size) {
    Rect parentRect;
    if (const Transform* p = transform().parent()) parentRect = placementOf(p->gameObject()).rect;
    // The inverse of rectIn: under a parent 800 wide with anchors 0 and 1, a width of 700 is
    // stored as -100.
    sizeDelta = size - (anchorMax - anchorMin) * parentRect.size;
}

RectPlacement RectTransform::placeIn(const RectPlacement& parent) const {
    if (!parent.placed) return {};
    Vector2 anchorLo = parent.rect.min + anchorMin * parent.rect.size;
    Vector2 anchorHi = parent.rect.min + anchorMax * parent.rect.size;
    // The anchored position counts from the point the pivot picks between the anchors, in the
    // parent's local units.
    Vector2 reference = anchorLo + (anchorHi - anchorLo) * pivot;
    Vector3 s = transform().localScale();
    RectPlacement out;
    out.placed = true;
    out.origin = parent.toScreen(reference + anchoredPosition());
    out.scale = parent.scale * Vector2{s.x, s.y};
    out.rect = rectIn(parent.rect);
    return out;
}

RectPlacement RectTransform::placementOf(const GameObject& object) {
    if (Canvas* c = object.getComponent<Canvas>(); c && c->isRootCanvas()) return c->rootPlacement();
    // Stays unplaced when no canvas is found above, and placeIn passes that down.
    RectPlacement parent;
    if (const Transform* p = object.transform().parent()) parent = placementOf(p->gameObject());
    if (auto* rt = object.getComponent<RectTransform>()) return rt->placeIn(parent);
    return parent;
}

RectPlacement RectTransform::placement() const { return placementOf(gameObject()); }

bool RectTransform::containsScreenPoint(Vector2 screenPoint) const {
    return screenRect().contains(screenPoint);
}

bool RectTransform::screenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
    return placement().toLocal(screenPoint, localPoint);
}

Canvas* RectTransform::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

}  // namespace engine
