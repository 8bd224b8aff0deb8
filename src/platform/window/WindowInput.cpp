/*
 * Turns SDL events into queued game input. handle translates each event and appends the result to
 * a queue that poll empties into the caller's list, while presses and wheel turns gather
 * separately until takePressed and takeWheel collect them. Mouse positions depend on the values
 * last given to setScale, so it has to be called again when the window's size or pixel density
 * changes.
 */
#include "platform/window/WindowInput.h"

#include <SDL.h>

namespace engine {

KeyCode keyCodeOfScancode(int scancode) {
    const auto sc = static_cast<SDL_Scancode>(scancode);
    // SDL numbers the letters in sequence, so the offset carries over: SDL_SCANCODE_C is A + 2 and
    // becomes KeyCode::A + 2. This needs KeyCode to keep the same unbroken runs for A to Z, 1 to 9
    // and F1 to F12.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<KeyCode>(int(KeyCode::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return static_cast<KeyCode>(int(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return static_cast<KeyCode>(int(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        // SDL places 0 after 9, outside the run starting at 1, so it needs its own case.
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        default: return KeyCode::None;
    }
}

int scancodeOfKeyCode(KeyCode key) {
    // Searches the forward mapping, so the two directions cannot disagree. The lowest scancode
    // wins when two share a key: Return gives the main Enter key, not the keypad's.
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
        if (keyCodeOfScancode(sc) == key) return sc;
    return SDL_SCANCODE_UNKNOWN;
}

void WindowInput::setScale(float pixelsPerPointX, float pixelsPerPointY, int screenHeight) {
    scaleX_ = pixelsPerPointX > 0 ? pixelsPerPointX : 1;
    scaleY_ = pixelsPerPointY > 0 ? pixelsPerPointY : 1;
    screenHeight_ = screenHeight;
}

Vector2 WindowInput::toScreen(int x, int y) const {
    // With a scale of 2 and a screen 1440 pixels high, y = 100 points becomes 1440 - 200 = 1240.
    return {float(x) * scaleX_, float(screenHeight_) - float(y) * scaleY_};
}

bool WindowInput::handle(const SDL_Event& e) {
    auto push = [this](InputEvent::Type type, KeyCode key, Vector2 at = Vector2{0}, bool hasPosition = true) {
        InputEvent ev;
        ev.type = type;
        ev.key = key;
        ev.fingerId = 0;
        ev.position = at;
        ev.hasPosition = hasPosition;
        events_.push_back(ev);
    };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode desk = keyCodeOfScancode(e.key.keysym.scancode);
            if (desk == KeyCode::None) return true;
            // Tested before the repeat filter, so the window is also handed this key's repeats and
            // its release.
            if (desk == bindings_.fullScreenKey()) return false;
            if (e.key.repeat) return true;
            const KeyCode game = bindings_.gameKeyFor(desk);
            if (game == KeyCode::None) return true;
            const bool down = e.type == SDL_KEYDOWN;
            push(down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, game);
            if (down) pressed_.push_back(game);
            return true;
        }
        case SDL_MOUSEMOTION: {
            const Vector2 at = toScreen(e.motion.x, e.motion.y);
            push(InputEvent::Type::MouseMove, KeyCode::None, at);
            if (leftDown_) push(InputEvent::Type::TouchMove, KeyCode::None, at);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const Vector2 at = toScreen(e.button.x, e.button.y);
            // The position goes out first, so the press that follows is handled with the pointer
            // already in place.
            push(InputEvent::Type::MouseMove, KeyCode::None, at);
            if (e.button.button == SDL_BUTTON_LEFT) {
                // The finger, not mouse button 0: the event system would
                // otherwise press a button once for each.
                if (down == leftDown_) return true;
                // Reached only on a change of state. After forgetButtons, the late release finds
                // leftDown_ already false and sends no second TouchEnd.
                leftDown_ = down;
                push(down ? InputEvent::Type::TouchBegin : InputEvent::Type::TouchEnd, KeyCode::None, at);
            } else {
                // Any button other than left and right counts as Mouse2, the middle one included.
                const KeyCode key = e.button.button == SDL_BUTTON_RIGHT ? KeyCode::Mouse1 : KeyCode::Mouse2;
                push(down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, key);
                if (down) pressed_.push_back(key);
            }
            return true;
        }
        case SDL_MOUSEWHEEL:
            // A flipped wheel reports the opposite sign, so -1 there counts as +1.
            wheel_ += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            return true;
        default: return false;
    }
}

void WindowInput::poll(double, std::vector<InputEvent>& out) {
    out.insert(out.end(), events_.begin(), events_.end());
    events_.clear();
}

std::vector<KeyCode> WindowInput::takePressed() {
    std::vector<KeyCode> out;
    out.swap(pressed_);
    return out;
}

int WindowInput::takeWheel() {
    const int w = wheel_;
    wheel_ = 0;
    return w;
}

}  // namespace engine
