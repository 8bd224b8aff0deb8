#pragma once
// The vocabulary of pointer input for the UI: a raw pointer event as the
// input side hands it over (a finger or the mouse going down, moving, going
// up), the record the event system keeps per pointer, and the handler
// interfaces a component implements to receive UI events. A component
// receives an event when the object under the pointer, or the nearest
// ancestor that has a receiver of that kind, carries it; every enabled
// receiver of that kind on that object gets it.

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class Graphic;
class GraphicRaycaster;

// Fingers use their finger id (0 and up); the mouse buttons use these.
constexpr int kMouseLeftPointerId = -1;
constexpr int kMouseRightPointerId = -2;
constexpr int kMouseMiddlePointerId = -3;

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
    int pointerId = kMouseLeftPointerId;
    Vector2 position{0};  // screen pixels, origin bottom-left
    PointerPhase phase = PointerPhase::Down;
};

// One UI element under a point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<GraphicRaycaster> module;
    std::string name;  // of the object, as it was when hit
    int sortingOrder = 0;
    int depth = 0;  // draw order inside its root canvas; higher is in front
    Vector2 screenPosition{0};

    bool isValid() const { return gameObject.alive(); }
};

struct PointerEventData {
    int pointerId = kMouseLeftPointerId;
    Vector2 position{0};
    Vector2 delta{0};  // since the pointer's last event
    Vector2 pressPosition{0};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object that took the press (its down or click receiver), the one
    // first under the pointer, and the one that takes the drag.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    // A drag that moved the press off to another receiver ends the click.
    bool eligibleForClick = false;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& data) = 0;
};

// Sent to the object that took the press, wherever the pointer is released.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& data) = 0;
};

// Down and up on the same receiver.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& data) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEventData& data) = 0;
};

// The object that takes the drag is the one with a drag receiver under the
// press; begin and end go to that same object.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(const PointerEventData& data) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
