/*
 * Sends the bot's wishes to the game as touches and pointer events: view drags go to the scripted
 * input, while taps, fire and the joystick go to the event system. Each held control keeps a flag
 * and the point it last reported, so its release lifts it from that same place. A drag runs over
 * successive frames: touch down, then move, and on leaving the usable area lift and touch down
 * with the other finger.
 */
#include "app/BotHand.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace app {

using engine::Vector2;

namespace {

// The bot's pointers for the buttons, apart from the fingers, the mouse and
// the driver's own pointer.
constexpr int kTapPointer = 2001;
// Each control has an id of its own, so fire can stay held while the stick is pushed and another
// button is tapped.
constexpr int kFirePointer = 2002;
constexpr int kStickPointer = 2003;

// Matches part of the name, case included, so a child called for example "JoystickKnob" blocks as
// well.
bool isLookBlocker(const std::string& name) {
    return name.find("Joystick") != std::string::npos || name.find("Zoomslider") != std::string::npos;
}

}  // namespace

BotHand::Box BotHand::lookArea() const {
    // On a 1920 x 1080 screen the box runs from (576, 270) to (1344, 810).
    const float w = float(engine::Screen::width), h = float(engine::Screen::height);
    return {{0.3f * w, 0.25f * h}, {0.7f * w, 0.75f * h}};
}

bool BotHand::overLookBlocker(Vector2 p) const {
    engine::EventSystem* events = engine::EventSystem::current(*world_);
    if (!events) return false;
    // Looks at the whole stack of hits, not just the top one, since a blocker may lie beneath
    // another element.
    for (const engine::RaycastResult& hit : events->raycastAll(p))
        if (isLookBlocker(hit.name)) return true;
    return false;
}

bool BotHand::nothingUnder(Vector2 p) const {
    engine::EventSystem* events = engine::EventSystem::current(*world_);
    return !events || events->raycastAll(p).empty();
}

Vector2 BotHand::startPoint(Vector2 direction) const {
    const Box area = lookArea();
    const Vector2 size = area.max - area.min;
    const Vector2 centre = area.min + 0.5f * size;
    // Start on the side the drag moves away from.
    auto along = [&](float d, float lo, float span) {
        // On a screen 1000 wide the area spans 300 to 700, so a drag to the right starts at 340
        // and has 360 pixels to go before a re-grip.
        if (d > 0) return lo + 0.1f * span;
        if (d < 0) return lo + 0.9f * span;
        return lo + 0.5f * span;
    };
    const Vector2 preferred{along(direction.x, area.min.x, size.x), along(direction.y, area.min.y, size.y)};
    if (nothingUnder(preferred)) return preferred;
    // Something of the HUD lies there: take the first free spot of a coarse grid.
    for (int j = 0; j <= 4; ++j)
        for (int i = 0; i <= 4; ++i) {
            const Vector2 p = area.min + Vector2{size.x * float(i) / 4, size.y * float(j) / 4};
            if (nothingUnder(p)) return p;
        }
    // Every grid point is covered too; the caller still needs a point, so the centre serves
    // although something lies there.
    return centre;
}

Heading BotHand::drag(const Heading& turn, float degreesPerPixel) {
    // BotSight::degreesPerPixel gives 0 without a look controller or with no fingers; returning
    // here avoids the division and sends no touch.
    if (degreesPerPixel <= 0) return {};
    Vector2 pixels{turn.yaw / degreesPerPixel, turn.pitch / degreesPerPixel};
    const float length = glm::length(pixels);
    // Scales both axes together, so the cap shortens the turn without bending it. At 0.1 degrees a
    // pixel, a turn of (12, 9) is (120, 90) pixels, 150 long; times 0.4 that leaves (48, 36), a
    // turn of (4.8, 3.6).
    if (length > kMaxPixelsPerFrame) pixels *= kMaxPixelsPerFrame / length;
    engine::ScriptedInput& input = world_->service<engine::InputSystem>().script();

    // The landing frame only puts the finger down. It reports no turn, so the caller does not
    // count one that was never sent.
    if (!lookDown_) {
        lookAt_ = startPoint(pixels);
        input.touchBegin(lookFinger_, lookAt_);
        lookDown_ = true;
        return {};
    }
    if (length < 1e-3f) return {};
    const Vector2 next = lookAt_ + pixels;
    if (!lookArea().contains(next) || overLookBlocker(next)) {
        // Re-grip: this finger lifts where it is and the other one comes
        // down with room to go on; the turn resumes next frame.
        input.touchEnd(lookFinger_, lookAt_);
        lookFinger_ = 1 - lookFinger_;
        lookAt_ = startPoint(pixels);
        input.touchBegin(lookFinger_, lookAt_);
        return {};
    }
    input.touchMove(lookFinger_, next);
    lookAt_ = next;
    // The turn after the cap, which can be less than was asked; the caller has to ask again for
    // the rest.
    return {pixels.x * degreesPerPixel, pixels.y * degreesPerPixel};
}

void BotHand::liftLookFinger() {
    if (!lookDown_) return;
    world_->service<engine::InputSystem>().script().touchEnd(lookFinger_, lookAt_);
    lookDown_ = false;
}

bool BotHand::tap(engine::GameObject& element) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events || !element.activeInHierarchy()) return false;
    // The click lands on the screen position, so true means it was sent, not that this element
    // took it.
    events->click(engine::RectTransform::of(element).screenCenter(), kTapPointer);
    return true;
}

bool BotHand::holdFire(engine::GameObject& button) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events || !button.activeInHierarchy()) return false;
    // Already held: a second pointer-down must not go out. The checks above come first, so a
    // button that turned inactive gives false while the pointer stays down until releaseFire.
    if (fireHeld_) return true;
    fireAt_ = engine::RectTransform::of(button).screenCenter();
    events->pointerDown(kFirePointer, fireAt_);
    fireHeld_ = true;
    return true;
}

void BotHand::releaseFire() {
    if (!fireHeld_) return;
    // Cleared before the event system is looked up, so the hold is forgotten even when there is
    // none left to tell.
    fireHeld_ = false;
    if (engine::EventSystem* events = engine::EventSystem::current()) events->pointerUp(kFirePointer, fireAt_);
}

bool BotHand::pushStick(engine::GameObject& pad, Vector2 toward) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events || !pad.activeInHierarchy()) return false;
    const engine::Rect r = engine::RectTransform::of(pad).screenRect();
    // Up the screen from the pad's centre is forward; as far as asked.
    if (const float length = glm::length(toward); length > 1) toward /= length;
    // Half the pad's size is full travel: on a pad 200 pixels high centred at y 150, a forward
    // push of 1 lands at y 250 and one of 0.5 at y 200.
    const Vector2 at = r.center() + 0.5f * r.size * toward;
    // The first push comes down already off centre; after that only a changed point sends a move.
    if (!stickHeld_) events->pointerDown(kStickPointer, at);
    else if (at != stickAt_) events->pointerMove(kStickPointer, at);
    stickAt_ = at;
    stickHeld_ = true;
    return true;
}

void BotHand::releaseStick() {
    if (!stickHeld_) return;
    stickHeld_ = false;
    if (engine::EventSystem* events = engine::EventSystem::current()) events->pointerUp(kStickPointer, stickAt_);
}

// Each release does nothing when its control is not held, so this may be called in any state.
void BotHand::releaseAll() {
    liftLookFinger();
    releaseFire();
    releaseStick();
}

}  // namespace app
