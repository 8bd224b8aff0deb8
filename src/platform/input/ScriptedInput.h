#pragma once
// Input made by a program: tests, tools, the automation driver and the
// autoplay bot say what the player does, and the input system sees it from
// the next frame on, exactly as if a player had done it.
//
// Single actions (press, release, touch begin …) reach the next frame.
// Timed actions (hold, drag) start in the next frame and run on the
// unscaled clock, so they go on while the game is paused; several may run
// at once (a finger holding the fire button while another drags the view).
// A drag begins at the first point in its first frame, moves along the path
// in the frames that follow, arrives at the last point and ends there one
// frame later.

#include <optional>
#include <vector>

#include "platform/input/InputSource.h"

namespace engine {

class ScriptedInput : public InputSource {
public:
    // ---- keys and mouse buttons (KeyCode::Mouse0 …) -------------------------
    void press(KeyCode key);
    void release(KeyCode key);
    // Down for one frame, up in the next.
    void tap(KeyCode key);
    // Down from the next frame for `seconds` of unscaled time (at least one frame).
    void hold(KeyCode key, double seconds);
    void moveMouse(const Vector2& position);

    // ---- touches -------------------------------------------------------------
    void touchBegin(int fingerId, const Vector2& position);
    void touchMove(int fingerId, const Vector2& position);
    // Without a position the finger lifts where it last was.
    void touchEnd(int fingerId, std::optional<Vector2> position = std::nullopt);
    void touchCancel(int fingerId);

    // A finger along a path of points (evenly by length) in `seconds`, or
    // in `frames` frames of movement. A path of one point is a press that
    // stays put for that long.
    void drag(const std::vector<Vector2>& path, double seconds, int fingerId = 0);
    void drag(const Vector2& from, const Vector2& to, double seconds, int fingerId = 0);
    void dragFrames(const std::vector<Vector2>& path, int frames, int fingerId = 0);

    // A hold or a drag is still running, or events wait for the next frame.
    bool busy() const { return !queued_.empty() || !gestures_.empty(); }
    // Forgets everything not yet delivered; keys and fingers already down
    // stay down (release them to lift them).
    void clear();

    void poll(double unscaledDeltaTime, std::vector<InputEvent>& out) override;

private:
    struct Gesture {
        bool isDrag = false;
        KeyCode key = KeyCode::None;
        int fingerId = 0;
        std::vector<Vector2> path;
        double seconds = 0;
        int frames = -1;  // by time when negative
        double elapsed = 0;
        int frame = 0;
        bool started = false;
        bool arrived = false;
    };
    static Vector2 along(const std::vector<Vector2>& path, double fraction);
    bool validPath(const std::vector<Vector2>& path, int fingerId) const;
    // Returns true when the gesture is over.
    bool step(Gesture& g, double dt, std::vector<InputEvent>& out);

    std::vector<InputEvent> queued_;
    std::vector<Gesture> gestures_;
};

}  // namespace engine
