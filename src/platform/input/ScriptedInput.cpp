/*
 * Turns scripted calls into input events that are handed over when the input source is polled.
 * Single actions wait as ready events in one queue, while holds and drags are kept as gestures
 * that carry their own progress. Each poll empties the queue first, then advances every gesture by
 * one step, and a gesture drops out once it has emitted its closing event. Durations and paths are
 * checked when a gesture is added, so the stepping code relies on them without checking again.
 */
#include "platform/input/ScriptedInput.h"

#include <cmath>

#include "platform/core/Log.h"

namespace engine {
namespace {

using Type = InputEvent::Type;

// Summed frame times fall a few ulps short; a timed action that is this
// close to its end counts as there.
constexpr double kTimeTolerance = 1e-9;

bool finite(const Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

InputEvent keyEvent(Type type, KeyCode key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}

// With hasPosition false the position is only a filler, and the reader must go by the flag.
InputEvent touchEvent(Type type, int finger, const Vector2& position, bool hasPosition = true) {
    InputEvent e;
    e.type = type;
    e.fingerId = finger;
    e.position = position;
    e.hasPosition = hasPosition;
    return e;
}

}  // namespace

void ScriptedInput::press(KeyCode key) { queued_.push_back(keyEvent(Type::KeyDown, key)); }
void ScriptedInput::release(KeyCode key) { queued_.push_back(keyEvent(Type::KeyUp, key)); }

void ScriptedInput::tap(KeyCode key) {
    // The input system holds the release back a frame, so the press is seen.
    press(key);
    release(key);
}

void ScriptedInput::hold(KeyCode key, double seconds) {
    // An infinite duration must not get through: elapsed time would never reach it and the key
    // would never be released.
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::warning("scripted hold of {}: {} is not a duration, held for one frame", keyCodeName(key), seconds);
        seconds = 0;
    }
    Gesture g;
    g.key = key;
    g.seconds = seconds;
    gestures_.push_back(std::move(g));
}

void ScriptedInput::moveMouse(const Vector2& position) {
    InputEvent e;
    e.type = Type::MouseMove;
    e.position = position;
    queued_.push_back(e);
}

void ScriptedInput::touchBegin(int finger, const Vector2& p) { queued_.push_back(touchEvent(Type::TouchBegin, finger, p)); }
void ScriptedInput::touchMove(int finger, const Vector2& p) { queued_.push_back(touchEvent(Type::TouchMove, finger, p)); }

void ScriptedInput::touchEnd(int finger, std::optional<Vector2> p) {
    queued_.push_back(touchEvent(Type::TouchEnd, finger, p.value_or(Vector2{0}), p.has_value()));
}

void ScriptedInput::touchCancel(int finger) {
    queued_.push_back(touchEvent(Type::TouchCancel, finger, Vector2{0}, false));
}

// Guards what the stepping relies on: it takes the first and last point without looking, so an
// empty path must never become a gesture.
bool ScriptedInput::validPath(const std::vector<Vector2>& path, int finger) const {
    if (path.empty()) {
        Log::warning("scripted drag of finger {} ignored: the path has no points", finger);
        return false;
    }
    for (const Vector2& p : path)
        if (!finite(p)) {
            Log::warning("scripted drag of finger {} ignored: the path has a point that is not on the screen", finger);
            return false;
        }
    return true;
}

void ScriptedInput::drag(const std::vector<Vector2>& path, double seconds, int finger) {
    if (!validPath(path, finger)) return;
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::warning("scripted drag of finger {}: {} is not a duration, it takes one frame", finger, seconds);
        seconds = 0;
    }
    Gesture g;
    g.isDrag = true;
    g.fingerId = finger;
    g.path = path;
    g.seconds = seconds;
    gestures_.push_back(std::move(g));
}

void ScriptedInput::drag(const Vector2& from, const Vector2& to, double seconds, int finger) {
    drag(std::vector<Vector2>{from, to}, seconds, finger);
}

void ScriptedInput::dragFrames(const std::vector<Vector2>& path, int frames, int finger) {
    if (!validPath(path, finger)) return;
    // At least 1 here, because a count of zero or less makes the step go by time instead.
    if (frames < 1) {
        Log::warning("scripted drag of finger {}: {} frames, it takes one", finger, frames);
        frames = 1;
    }
    Gesture g;
    g.isDrag = true;
    g.fingerId = finger;
    g.path = path;
    g.frames = frames;
    gestures_.push_back(std::move(g));
}

void ScriptedInput::clear() {
    queued_.clear();
    gestures_.clear();
}

// Needs a non-empty path. For points (0,0), (3,0), (3,1) and fraction 0.5, the total is 4 and 2 is
// left to walk; the first piece is 3 long, so the result lies 2/3 along it, at (2,0).
Vector2 ScriptedInput::along(const std::vector<Vector2>& path, double fraction) {
    if (path.size() == 1 || fraction <= 0) return path.front();
    if (fraction >= 1) return path.back();
    double total = 0;
    for (size_t i = 1; i < path.size(); ++i) total += glm::length(path[i] - path[i - 1]);
    // All points coincide, so there is no length to share out.
    if (total <= 0) return path.back();
    double left = fraction * total;
    for (size_t i = 1; i < path.size(); ++i) {
        const double piece = glm::length(path[i] - path[i - 1]);
        // Repeated points make pieces of length zero; skipping them avoids dividing by zero.
        if (left <= piece && piece > 0) return path[i - 1] + (path[i] - path[i - 1]) * float(left / piece);
        left -= piece;
    }
    // Reached when rounding leaves a sliver of length after the last piece.
    return path.back();
}

bool ScriptedInput::step(Gesture& g, double dt, std::vector<InputEvent>& out) {
    // The first step only opens the gesture and ignores dt, so time and frames count from the
    // second poll.
    if (!g.started) {
        g.started = true;
        if (g.isDrag) out.push_back(touchEvent(Type::TouchBegin, g.fingerId, g.path.front()));
        else out.push_back(keyEvent(Type::KeyDown, g.key));
        return false;
    }
    g.elapsed += dt;
    ++g.frame;
    if (!g.isDrag) {
        // Held through the frames that cover `seconds`, released in the next.
        if (g.elapsed + kTimeTolerance < g.seconds) return false;
        out.push_back(keyEvent(Type::KeyUp, g.key));
        return true;
    }
    if (g.arrived) {
        out.push_back(touchEvent(Type::TouchEnd, g.fingerId, g.path.back()));
        return true;
    }
    double fraction;
    // With frames = 2, the polls give begin, a move to the halfway point, a move to the end, then
    // the touch end.
    if (g.frames > 0) fraction = double(g.frame) / g.frames;
    else fraction = g.seconds > 0 ? g.elapsed / g.seconds : 1;
    if (fraction + kTimeTolerance >= 1) {
        // Exactly 1 makes the lookup return the last point itself, not an interpolated neighbour.
        fraction = 1;
        g.arrived = true;
    }
    out.push_back(touchEvent(Type::TouchMove, g.fingerId, along(g.path, fraction)));
    return false;
}

void ScriptedInput::poll(double dt, std::vector<InputEvent>& out) {
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
    for (size_t i = 0; i < gestures_.size();) {
        // Erasing shifts the next gesture into slot i, so the index stays put; advancing would
        // skip that gesture for this frame.
        if (step(gestures_[i], dt, out)) gestures_.erase(gestures_.begin() + static_cast<long>(i));
        else ++i;
    }
}

}  // namespace engine
