#pragma once
// What the input system is fed with: raw events from a source (the scripted
// source of tests, the automation driver and the bot; the window front end)
// and the touches it settles them into.
//
// Screen positions are pixels with (0, 0) at the bottom-left corner and y
// growing upwards, as the game's look and zoom formulas expect.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* touchPhaseName(TouchPhase phase);
// "Began", "Moved", "Stationary", "Ended", "Canceled" in any letter case
// ("Cancelled" too).
std::optional<TouchPhase> parseTouchPhase(std::string_view name);

// One finger as a frame sees it.
struct Touch {
    int fingerId = -1;
    Vector2 position{0};
    Vector2 deltaPosition{0};  // since the previous frame; zero in the frame it began
    TouchPhase phase = TouchPhase::Canceled;
};

struct InputEvent {
    enum class Type { KeyDown, KeyUp, MouseMove, TouchBegin, TouchMove, TouchEnd, TouchCancel };
    Type type = Type::KeyDown;
    KeyCode key = KeyCode::None;  // key events (mouse buttons included)
    int fingerId = 0;             // touch events
    Vector2 position{0};          // mouse move and touch events
    // A touch that ends without a position ends where it last was.
    bool hasPosition = true;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Called once per frame, before anything reads input, with the frame's
    // unscaled time: appends whatever happened since the last call.
    virtual void poll(double unscaledDeltaTime, std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
