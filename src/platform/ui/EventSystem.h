#pragma once
// Turns pointer input (fingers and the mouse) into UI events: pointer down on
// the topmost raycast target under the pointer, pointer up on the object
// that took the press, a click when down and up land on the same receiver,
// and begin drag / drag / end drag once the pointer has moved past the drag
// threshold. Events are delivered at once, inside the call that hands the
// pointer over. The most recently enabled event system of a world is its
// current one; input goes to it.

#include <deque>
#include <map>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

class World;

class EventSystem : public Component {
    ENGINE_COMPONENT(EventSystem, Component)
public:
    // Pixels a pointer must travel from its press before a drag begins.
    int pixelDragThreshold = 10;

    // Of the current world.
    static EventSystem* current();
    static EventSystem* current(const World& world);

    void process(const PointerEvent& event);
    void pointerDown(int pointerId, Vector2 position) { process({pointerId, position, PointerPhase::Down}); }
    void pointerMove(int pointerId, Vector2 position) { process({pointerId, position, PointerPhase::Move}); }
    void pointerUp(int pointerId, Vector2 position) { process({pointerId, position, PointerPhase::Up}); }
    // The pointer is gone without a release (a cancelled touch): up and end
    // drag are sent, a click is not.
    void pointerCancel(int pointerId, Vector2 position) { process({pointerId, position, PointerPhase::Cancel}); }
    // Down and up at one point.
    void click(Vector2 position, int pointerId = kMouseLeftPointerId);

    // Every raycast target under the point, front to back, from the canvases
    // whose ray casters are enabled. The world's one hit test, shared with
    // the look controller and the bot.
    std::vector<RaycastResult> raycastAll(Vector2 screenPoint) const;

    bool isPointerDown(int pointerId) const { return pointers_.count(pointerId) != 0; }
    // Null when that pointer is not down.
    const PointerEventData* pointerData(int pointerId) const;

    void onEnable() override;
    void onDisable() override;
    // The frame's touches and left mouse button become pointer events.
    void onFrame() override;

private:
    void handle(const PointerEvent& event);
    void press(int pointerId, Vector2 position);
    void move(int pointerId, Vector2 position);
    void store(const PointerEventData& data);
    void release(int pointerId, Vector2 position, bool cancelled);
    RaycastResult topHit(Vector2 position) const;

    std::map<int, PointerEventData> pointers_;
    // Events handed over by a receiver while another one is being delivered
    // wait for it, so each pointer sees its events in order.
    std::deque<PointerEvent> queued_;
    bool delivering_ = false;
    bool mouseHeld_ = false;  // the mouse pressed here and has not let go
};

}  // namespace engine
