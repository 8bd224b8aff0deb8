#pragma once
// A timeline of mouse and keyboard events for a fixed run of frames: what a
// person at the window would do, frame by frame, so a run that plays the
// game with the mouse and keys repeats exactly. Each event becomes the
// desktop event it stands for and enters the window's own event queue, so
// it takes the path a real click or key takes.
//
// One event a line, `FRAME WHAT ARGS`, frames counted from 1 (the events
// of frame N reach the game before frame N runs); `#` starts a comment.
// Points are window points, x from the left, y from the top.
//
//   12 move X Y          the pointer moves there
//   12 press X Y         left button down there (the finger)
//   14 release X Y       left button up there
//   20 drag X0 Y0 X1 Y1 N
//                        press at the first point, N even moves over the
//                        next N frames to the second, release a frame later
//   30 rightpress        right button down at the pointer (and rightrelease)
//   40 key F             a key down by its name (and keyup F)
//   50 wheel 2           the wheel turns two notches up (down negative)
//   60 screenshot FILE   the picture of frame 60 goes to FILE (a PNG)

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"

namespace engine {

struct ScriptEvent {
    enum class Kind { Move, Press, Release, RightPress, RightRelease, KeyDown, KeyUp, Wheel, Screenshot };
    long long frame = 0;
    Kind kind = Kind::Move;
    int x = 0, y = 0;  // Move, Press, Release; notches for Wheel
    KeyCode key = KeyCode::None;
    std::filesystem::path file;  // Screenshot
};

class InputScript {
public:
    // The script in `text`; nullopt with `problem` naming the line that
    // cannot be read. A screenshot's relative path is taken from `folder`.
    static std::optional<InputScript> parse(const std::string& text, const std::filesystem::path& folder,
                                            std::string& problem);
    static std::optional<InputScript> load(const std::filesystem::path& file, std::string& problem);

    // In frame order (a line's order within a frame is kept).
    const std::vector<ScriptEvent>& events() const { return events_; }
    long long lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

private:
    std::vector<ScriptEvent> events_;
};

}  // namespace engine
