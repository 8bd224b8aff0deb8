#pragma once
// Where a UI element sits: anchors into its parent's rect, a size, a pivot
// and an offset of the pivot from the anchors. The offset (the anchored
// position) is the x and y of the object's local position, so a move tween of
// a page's local y slides the page; the local scale scales the rect about its
// pivot (a close button scaled to 0 cannot be touched). Rotation is not
// applied to UI rects.
//
// Screen coordinates are pixels with the origin at the bottom-left corner and
// y up, like touches and the mouse.

#include "platform/core/ClassInfo.h"
#include "platform/core/Math.h"

namespace engine {

class Canvas;

struct Rect {
    Vector2 min{0};
    Vector2 size{0};

    Vector2 max() const { return min + size; }
    Vector2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    // Edges included; an empty rect contains nothing.
    bool contains(Vector2 p) const {
        return size.x > 0 && size.y > 0 && p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

// A rect's frame on the screen: the screen position of its pivot, screen
// pixels per local unit on each axis, and the rect around the pivot in local
// units. Unplaced when nothing above it is a canvas.
struct RectPlacement {
    bool placed = false;
    Vector2 origin{0};
    Vector2 scale{1};
    Rect rect;

    Vector2 toScreen(Vector2 local) const { return origin + scale * local; }
    // False when a zero scale leaves no point to find.
    bool toLocal(Vector2 screen, Vector2& local) const;
    Rect screenRect() const;
};

class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform, Component)
public:
    // Fractions of the parent's rect; equal anchors pin the element to a
    // point, apart ones stretch it with the parent.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // The size beyond the span of the anchors (the size itself when the
    // anchors are one point).
    Vector2 sizeDelta{100, 100};
    // 0..1 inside the rect: (0, 0) bottom-left, (1, 1) top-right.
    Vector2 pivot{0.5f, 0.5f};

    // The one a UI element uses, added when the object has none yet.
    static RectTransform& of(GameObject& object);

    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 p);
    void setAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }

    // In local units around the pivot: x runs over -width × pivot.x …
    // width × (1 - pivot.x).
    Rect rect() const;
    Vector2 size() const { return rect().size; }
    // Keeps the anchors; only the size beyond their span changes.
    void setSize(Vector2 size);

    RectPlacement placement() const;
    Rect screenRect() const { return placement().screenRect(); }
    Vector2 screenCenter() const { return screenRect().center(); }
    bool containsScreenPoint(Vector2 screenPoint) const;
    // The screen point in this rect's local units (origin at the pivot).
    // False when the element is not under a canvas or is scaled to nothing.
    bool screenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;

    // The nearest canvas at or above this element.
    Canvas* canvas() const;

    // This rect inside a parent frame (for walks that already hold it).
    RectPlacement placeIn(const RectPlacement& parent) const;
    // The frame a UI object gives its children: a root canvas's, a rect
    // transform's, or, for a plain object in between, its parent's.
    static RectPlacement placementOf(const GameObject& object);

private:
    Rect rectIn(const Rect& parentRect) const;
};

}  // namespace engine
