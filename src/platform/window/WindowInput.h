#pragma once
// The desktop's mouse and keyboard as the game's input: the mouse is a
// finger (the left button held is touch 0, so the look, the joystick and
// every button work as they do under a thumb), its position is the mouse
// position, the right button is mouse button 1, and keys reach the game
// through the key bindings. Window positions (origin top left, in window
// points) become screen pixels with the origin bottom left.

#include <vector>

#include "platform/input/InputSource.h"
#include "platform/window/KeyBindings.h"

union SDL_Event;

namespace engine {

class WindowInput : public InputSource {
public:
    explicit WindowInput(KeyBindings bindings) : bindings_(std::move(bindings)) {}

    // Window points per drawable pixel differ on high-density screens.
    void setScale(float pixelsPerPointX, float pixelsPerPointY, int screenHeight);

    // Takes the events it knows; returns false for the ones it leaves to
    // the window (quit, focus, resize, the full-screen key).
    bool handle(const SDL_Event& event);
    void poll(double unscaledDeltaTime, std::vector<InputEvent>& out) override;

    // The desktop keys (and mouse buttons) that went down since the last
    // call, as the game sees them, for the on-screen shortcuts.
    std::vector<KeyCode> takePressed();
    // The mouse wheel's turn since the last call, in notches (up positive).
    int takeWheel();
    // Forgets the left button: the input system lifts the finger itself
    // when the window loses focus.
    void forgetButtons() { leftDown_ = false; }

    const KeyBindings& bindings() const { return bindings_; }

private:
    Vector2 toScreen(int x, int y) const;

    KeyBindings bindings_;
    std::vector<InputEvent> events_;
    std::vector<KeyCode> pressed_;
    int wheel_ = 0;
    bool leftDown_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    int screenHeight_ = 720;
};

// The game's key for a desktop key, or None for one it has no name for.
KeyCode keyCodeOfScancode(int scancode);
// The desktop key that is the game's key, the other way round (0, unknown,
// for a key no desktop key maps to).
int scancodeOfKeyCode(KeyCode key);

}  // namespace engine
