/*
 * Turns a stream of raw events into one fixed picture of keys, touches and mouse per frame.
 * Settling ages last frame's state, gathers events in order of age, applies them one by one
 * through applyKey or applyTouch, and then works out the movements. An event for a key or finger
 * that has already changed in this frame goes to carried_ and is tried again first in the next.
 * Named buttons and axes keep no state of their own; they are computed from the key arrays when
 * asked.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {
namespace {

using Type = InputEvent::Type;

bool finite(const Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool isKeyEvent(Type t) { return t == Type::KeyDown || t == Type::KeyUp; }

}  // namespace

// Mouse buttons are key codes too, so a button can mix them with keyboard keys.
InputSystem::InputSystem(World& world) : world_(&world) {
    bindButton("Fire1", {KeyCode::Mouse0, KeyCode::LeftControl});
    bindButton("Fire2", {KeyCode::Mouse1, KeyCode::LeftAlt});
    bindButton("Fire3", {KeyCode::Mouse2, KeyCode::LeftShift});
    bindButton("Jump", {KeyCode::Space});
    bindButton("Submit", {KeyCode::Return});
    bindButton("Cancel", {KeyCode::Escape});
    bindAxis("Horizontal", {KeyCode::A, KeyCode::LeftArrow}, {KeyCode::D, KeyCode::RightArrow});
    bindAxis("Vertical", {KeyCode::S, KeyCode::DownArrow}, {KeyCode::W, KeyCode::UpArrow});
}

InputSystem* InputSystem::current() {
    World* w = World::currentOrNull();
    return w ? &w->service<InputSystem>() : nullptr;
}

// A source added twice is still polled once per frame, so its events are not doubled.
void InputSystem::addSource(InputSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void InputSystem::removeSource(InputSource& source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

// The event waits in posted_ until the next settle; the frame in progress does not see it.
void InputSystem::post(const InputEvent& event) { posted_.push_back(event); }

void InputSystem::beginFrame() { settle(world_->unscaledDeltaTime()); }

void InputSystem::settle(double dt) {
    // A NaN, infinite or negative time counts as 0, so the sources' clocks never get a bad step.
    if (!std::isfinite(dt) || dt < 0) dt = 0;

    // Last frame's lifted fingers are gone; the others stand still until an
    // event says otherwise.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // Filled after the lifted touches are erased and before any event is applied, so it holds the
    // starting position of just those fingers that were already down.
    frameStart_.clear();
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2{0};
        frameStart_[t.fingerId] = t.position;
    }
    down_.fill(false);
    up_.fill(false);
    const Vector2 mouseStart = mouse_;

    std::vector<InputEvent> events;
    // Carried events are older than posted ones and must come first, or a release could overtake
    // its press. The swap also leaves carried_ empty to collect what this frame holds back.
    events.swap(carried_);
    events.insert(events.end(), posted_.begin(), posted_.end());
    posted_.clear();
    script_.poll(dt, events);
    // Walking by index stays valid if a poll adds a source and the vector reallocates.
    for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->poll(dt, events);

    // The keys and fingers that have had their one change in this frame.
    std::set<int> blockedKeys, blockedFingers;
    for (const InputEvent& e : events) {
        if (isKeyEvent(e.type)) applyKey(e, blockedKeys);
        else if (e.type == Type::MouseMove) {
            if (finite(e.position)) mouse_ = e.position;
            else Log::warning("mouse move to a position that is not on the screen ignored");
        } else {
            applyTouch(e, blockedFingers);
        }
    }

    // Movement is measured once all events are in, so several moves add up: from x 10 to 14 to 20
    // gives a delta of 10. A finger that comes back to where it started stays Stationary. A lifted
    // finger gets its last delta but keeps its Ended or Canceled phase.
    for (Touch& t : touches_) {
        auto it = frameStart_.find(t.fingerId);
        if (t.phase == TouchPhase::Began || it == frameStart_.end()) continue;
        t.deltaPosition = t.position - it->second;
        if (t.phase == TouchPhase::Stationary && t.deltaPosition != Vector2{0}) t.phase = TouchPhase::Moved;
    }
    mouseDelta_ = mouse_ - mouseStart;
}

// Down, up, down of one key in a single batch spreads over three frames: the first takes the down
// and carries the other two, the second takes the up and carries the last down, the third takes
// that.
void InputSystem::applyKey(const InputEvent& e, std::set<int>& blocked) {
    if (!validKey(e.key)) {
        Log::warning("key event without a key ignored");
        return;
    }
    const int k = static_cast<int>(e.key);
    // This must come before the held_ tests. An up that follows a down has to wait here, and so
    // does whatever comes after it, to keep the order.
    if (blocked.count(k)) {
        carried_.push_back(e);
        return;
    }
    const size_t i = index(e.key);
    if (e.type == Type::KeyDown) {
        if (held_[i]) return;  // a repeat while held changes nothing
        held_[i] = down_[i] = true;
    } else {
        if (!held_[i]) return;
        held_[i] = false;
        up_[i] = true;
    }
    // Reached only after a real change. A repeated down does not block the key, so an up behind it
    // still counts in the same frame.
    blocked.insert(k);
}

Touch* InputSystem::findTouch(int finger) {
    for (Touch& t : touches_)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

bool InputSystem::isIgnored(int finger) const {
    return std::find(ignoredFingers_.begin(), ignoredFingers_.end(), finger) != ignoredFingers_.end();
}

// Begin, end and cancel use up the finger's one change for the frame; moves do not. The checks run
// in a fixed order: bad events are dropped, then a blocked finger's event is carried, then an
// ignored finger's event is swallowed.
void InputSystem::applyTouch(const InputEvent& e, std::set<int>& blocked) {
    const int f = e.fingerId;
    if (f < 0) {
        Log::warning("touch event for finger {} ignored: fingers are numbered from 0", f);
        return;
    }
    if (e.hasPosition && !finite(e.position)) {
        Log::warning("touch event for finger {} ignored: its position is not on the screen", f);
        return;
    }
    if (blocked.count(f)) {
        carried_.push_back(e);
        return;
    }
    const bool lifts = e.type == Type::TouchEnd || e.type == Type::TouchCancel;
    if (isIgnored(f)) {
        // Only its own lift ends the ignoring. With multi-touch off and finger 0 down, finger 1
        // stays ignored even after finger 0 lifts, until finger 1 lifts and begins again.
        if (lifts) std::erase(ignoredFingers_, f);
        return;
    }
    Touch* t = findTouch(f);
    switch (e.type) {
        case Type::TouchBegin:
            if (t) {
                Log::warning("touch begin for finger {}, which is already down: taken as a move", f);
                t->position = e.position;
                return;
            }
            // A finger lifted in this frame is still listed but does not count as down, so another
            // may begin in the same frame.
            if (!multiTouch_ && std::any_of(touches_.begin(), touches_.end(), [](const Touch& o) {
                    return o.phase != TouchPhase::Ended && o.phase != TouchPhase::Canceled;
                })) {
                ignoredFingers_.push_back(f);
                return;
            }
            touches_.push_back(Touch{f, e.position, Vector2{0}, TouchPhase::Began});
            // Blocking holds back later moves too, so a Began touch shows the place where it
            // landed, with a zero delta.
            blocked.insert(f);
            return;
        case Type::TouchMove:
            if (!t) {
                Log::warning("touch move for finger {}, which is not down, ignored", f);
                return;
            }
            // Moves do not block: the last one of the frame wins, and an end may follow at once.
            t->position = e.position;
            return;
        case Type::TouchEnd:
        case Type::TouchCancel:
            if (!t) {
                Log::warning("touch {} for finger {}, which is not down, ignored", e.type == Type::TouchEnd ? "end" : "cancel", f);
                return;
            }
            if (e.hasPosition) t->position = e.position;
            t->phase = e.type == Type::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
            // A new begin with the same finger number waits for the next frame, when the lifted
            // touch has been erased.
            blocked.insert(f);
            return;
        default: return;
    }
}

// The releases are queued, not applied, so that the next settle reports them as ordinary ups and
// ends; until then held keys still read as held. The queues are emptied first, or old events would
// run ahead of the releases. A second call before that settle builds the same list again. A press
// posted afterwards for a key being released arrives one frame after the release.
void InputSystem::releaseAll() {
    script_.clear();
    posted_.clear();
    carried_.clear();
    // Starts at 1 because 0 is None, which applyKey refuses.
    for (int k = 1; k < kKeyCodeCount; ++k)
        if (held_[size_t(k)]) carried_.push_back(InputEvent{Type::KeyUp, static_cast<KeyCode>(k), 0, {}, false});
    for (const Touch& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            carried_.push_back(InputEvent{Type::TouchEnd, KeyCode::None, t.fingerId, {}, false});
    ignoredFingers_.clear();
}

// validKey comes first in these three, so None or a code out of range reads as false and never
// indexes the arrays.
bool InputSystem::getKey(KeyCode key) const { return validKey(key) && held_[index(key)]; }
bool InputSystem::getKeyDown(KeyCode key) const { return validKey(key) && down_[index(key)]; }
bool InputSystem::getKeyUp(KeyCode key) const { return validKey(key) && up_[index(key)]; }
bool InputSystem::anyKey() const { return std::any_of(held_.begin(), held_.end(), [](bool b) { return b; }); }
bool InputSystem::anyKeyDown() const { return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; }); }

// Names are matched exactly, so "jump" does not find "Jump". warnedNames_ is shared with getAxis:
// a name unknown to both gets one warning in total. It is mutable because the reads are const.
const std::vector<KeyCode>* InputSystem::buttonKeys(std::string_view name) const {
    auto it = buttons_.find(std::string(name));
    if (it != buttons_.end()) return &it->second;
    if (warnedNames_.insert(std::string(name)).second)
        Log::warning("input button \"{}\" is not set up; it reads as released", name);
    return nullptr;
}

bool InputSystem::getButton(std::string_view name) const {
    const auto* keys = buttonKeys(name);
    return keys && std::any_of(keys->begin(), keys->end(), [&](KeyCode k) { return getKey(k); });
}

// Each key is asked on its own: pressing Mouse0 while LeftControl is held still reports "Fire1" as
// going down.
bool InputSystem::getButtonDown(std::string_view name) const {
    const auto* keys = buttonKeys(name);
    return keys && std::any_of(keys->begin(), keys->end(), [&](KeyCode k) { return getKeyDown(k); });
}

bool InputSystem::getButtonUp(std::string_view name) const {
    const auto* keys = buttonKeys(name);
    return keys && std::any_of(keys->begin(), keys->end(), [&](KeyCode k) { return getKeyUp(k); });
}

// Each side counts once however many of its keys are held: A with LeftArrow gives 0 - 1 = -1, and
// A with D gives 1 - 1 = 0.
float InputSystem::getAxis(std::string_view name) const {
    auto it = axes_.find(std::string(name));
    if (it == axes_.end()) {
        if (warnedNames_.insert(std::string(name)).second)
            Log::warning("input axis \"{}\" is not set up; it reads as 0", name);
        return 0;
    }
    auto anyHeld = [&](const std::vector<KeyCode>& keys) {
        return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return getKey(k); });
    };
    return (anyHeld(it->second.positive) ? 1.0f : 0.0f) - (anyHeld(it->second.negative) ? 1.0f : 0.0f);
}

// Binding a name again replaces its whole key list and adds nothing to the old one; bindAxis does
// the same.
void InputSystem::bindButton(std::string name, std::vector<KeyCode> keys) { buttons_[std::move(name)] = std::move(keys); }

void InputSystem::bindAxis(std::string name, std::vector<KeyCode> negative, std::vector<KeyCode> positive) {
    axes_[std::move(name)] = Axis{std::move(negative), std::move(positive)};
}

}  // namespace engine
