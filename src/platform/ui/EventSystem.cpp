#include "platform/ui/EventSystem.h"

#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiRegistry.h"

namespace engine {

ENGINE_CLASS_TABLE(EventSystem, b.field("pixelDragThreshold", &EventSystem::pixelDragThreshold))

namespace {

template <class H>
bool receives(const Component& c) {
    return dynamic_cast<const H*>(&c) && c.isActiveAndEnabled();
}

// The object itself or the nearest ancestor with an enabled receiver of H,
// so a press on a button's caption reaches the button.
template <class H>
GameObject* receiverOf(GameObject* start) {
    for (GameObject* o = start; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        for (const auto& c : o->components())
            if (receives<H>(*c)) return o;
    return nullptr;
}

// Every enabled receiver of H on the object. The receivers are read first,
// so one that adds or removes components does not upset the delivery, and
// each is checked again just before its turn.
template <class H, class F>
void deliver(GameObject* target, const char* what, F&& f) {
    if (!target) return;
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->components())
        if (receives<H>(*c)) receivers.emplace_back(c.get());
    for (const Ref<Component>& r : receivers) {
        Component* c = r.get();
        if (!c || !receives<H>(*c)) continue;
        World::guarded(*c, what, [&] { f(*dynamic_cast<H*>(c)); });
    }
}

}  // namespace

EventSystem* EventSystem::current() {
    World* world = World::currentOrNull();
    return world ? current(*world) : nullptr;
}

EventSystem* EventSystem::current(const World& world) {
    UiRegistry* ui = UiRegistry::find(world);
    return ui ? ui->currentEventSystem() : nullptr;
}

void EventSystem::onEnable() { UiRegistry::of(world()).eventSystemEnabled(*this); }

void EventSystem::onDisable() {
    if (UiRegistry* ui = UiRegistry::find(world())) ui->eventSystemDisabled(*this);
    // Pointers held now are let go without clicks, so nothing stays pressed.
    std::vector<std::pair<int, Vector2>> held;
    for (const auto& [id, data] : pointers_) held.emplace_back(id, data.position);
    for (const auto& [id, position] : held) release(id, position, true);
    queued_.clear();
}

std::vector<RaycastResult> EventSystem::raycastAll(Vector2 screenPoint) const {
    UiRegistry* ui = UiRegistry::find(world());
    return ui ? ui->raycast(screenPoint) : std::vector<RaycastResult>{};
}

RaycastResult EventSystem::topHit(Vector2 position) const {
    std::vector<RaycastResult> hits = raycastAll(position);
    return hits.empty() ? RaycastResult{} : hits.front();
}

const PointerEventData* EventSystem::pointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::click(Vector2 position, int pointerId) {
    pointerDown(pointerId, position);
    pointerUp(pointerId, position);
}

void EventSystem::process(const PointerEvent& event) {
    if (!isActiveAndEnabled()) return;
    queued_.push_back(event);
    if (delivering_) return;
    delivering_ = true;
    while (!queued_.empty() && isActiveAndEnabled()) {
        PointerEvent next = queued_.front();
        queued_.pop_front();
        handle(next);
    }
    queued_.clear();
    delivering_ = false;
}

void EventSystem::handle(const PointerEvent& event) {
    switch (event.phase) {
        case PointerPhase::Down:
            // A press for a pointer that never came up ends that one first.
            if (pointers_.count(event.pointerId)) release(event.pointerId, event.position, true);
            press(event.pointerId, event.position);
            break;
        case PointerPhase::Move:
            move(event.pointerId, event.position);
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (pointers_.count(event.pointerId)) release(event.pointerId, event.position, event.phase == PointerPhase::Cancel);
            break;
    }
}

void EventSystem::press(int pointerId, Vector2 position) {
    PointerEventData d;
    d.pointerId = pointerId;
    d.position = d.pressPosition = position;
    d.pointerCurrentRaycast = d.pointerPressRaycast = topHit(position);
    d.eligibleForClick = true;
    GameObject* over = d.pointerCurrentRaycast.gameObject.get();
    d.rawPointerPress = over;
    d.pointerDrag = receiverOf<DragHandler>(over);
    GameObject* pressed = receiverOf<PointerDownHandler>(over);
    d.pointerPress = pressed ? pressed : receiverOf<PointerClickHandler>(over);
    pointers_[pointerId] = d;
    if (pressed) deliver<PointerDownHandler>(pressed, "onPointerDown", [&](PointerDownHandler& h) { h.onPointerDown(d); });
}

// Works on a copy: a receiver may switch the event system off, which lets
// the pointer go.
void EventSystem::move(int pointerId, Vector2 position) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    PointerEventData d = it->second;
    d.delta = position - d.position;
    d.position = position;
    d.pointerCurrentRaycast = topHit(position);
    it->second = d;
    if (!d.pointerDrag) return;
    if (!d.dragging) {
        Vector2 travel = position - d.pressPosition;
        float threshold = static_cast<float>(std::max(0, pixelDragThreshold));
        if (glm::dot(travel, travel) < threshold * threshold) return;
        d.dragging = true;
        // The drag belongs to another receiver than the press: the press is
        // over, and no click can follow.
        Ref<GameObject> endedPress;
        if (d.pointerPress && d.pointerPress.get() != d.pointerDrag.get()) {
            endedPress = d.pointerPress;
            d.eligibleForClick = false;
            d.pointerPress.reset();
        }
        store(d);
        deliver<BeginDragHandler>(d.pointerDrag.get(), "onBeginDrag", [&](BeginDragHandler& h) { h.onBeginDrag(d); });
        deliver<PointerUpHandler>(endedPress.get(), "onPointerUp", [&](PointerUpHandler& h) { h.onPointerUp(d); });
    }
    if (!pointers_.count(pointerId)) return;  // let go by a receiver
    if (d.delta != Vector2{0}) deliver<DragHandler>(d.pointerDrag.get(), "onDrag", [&](DragHandler& h) { h.onDrag(d); });
}

void EventSystem::store(const PointerEventData& d) {
    if (auto it = pointers_.find(d.pointerId); it != pointers_.end()) it->second = d;
}

void EventSystem::release(int pointerId, Vector2 position, bool cancelled) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    PointerEventData d = it->second;
    pointers_.erase(it);
    // A pointer that is let go without a release keeps its last place: there
    // is nothing to hit-test for.
    if (!cancelled) {
        d.delta = position - d.position;
        d.position = position;
        d.pointerCurrentRaycast = topHit(position);
    }
    deliver<PointerUpHandler>(d.pointerPress.get(), "onPointerUp", [&](PointerUpHandler& h) { h.onPointerUp(d); });
    // Read after the up: its receivers may have hidden what was under the pointer.
    GameObject* pressed = d.pointerPress.get();
    GameObject* clickedOn = cancelled ? nullptr : receiverOf<PointerClickHandler>(d.pointerCurrentRaycast.gameObject.get());
    if (d.eligibleForClick && pressed && pressed == clickedOn)
        deliver<PointerClickHandler>(pressed, "onPointerClick", [&](PointerClickHandler& h) { h.onPointerClick(d); });
    if (d.dragging)
        deliver<EndDragHandler>(d.pointerDrag.get(), "onEndDrag", [&](EndDragHandler& h) { h.onEndDrag(d); });
}

void EventSystem::onFrame() {
    if (current(world()) != this) return;
    for (const Touch& t : Input::touches()) {
        switch (t.phase) {
            case TouchPhase::Began: pointerDown(t.fingerId, t.position); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: pointerMove(t.fingerId, t.position); break;
            case TouchPhase::Ended: pointerUp(t.fingerId, t.position); break;
            case TouchPhase::Canceled: pointerCancel(t.fingerId, t.position); break;
        }
    }
    // Only a press made this frame starts one, as a finger must begin to:
    // a button held into a new scene (or into this system taking over)
    // presses nothing there, so lifting it clicks nothing.
    const bool pressed = Input::getMouseButtonDown(0);
    const bool held = Input::getMouseButton(0);
    const Vector2 at = Input::mousePosition();
    if (pressed) pointerDown(kMouseLeftPointerId, at);
    else if (held && mouseHeld_) pointerMove(kMouseLeftPointerId, at);
    else if (mouseHeld_) pointerUp(kMouseLeftPointerId, at);
    mouseHeld_ = held && (pressed || mouseHeld_);
}

}  // namespace engine
