#pragma once
// Tweens as game code starts them:
//
//   Tween::moveFrom(panel, {0, 1000, 0}, {.time = 0.4f, .easeType = EaseType::spring,
//                                         .isLocal = true, .axes = Axes::Y});
//   Tween::scaleTo(button, {1, 1, 1}, {.time = 0.1f, .delay = 0.1f, .easeType = EaseType::easeOutBounce});
//   Tween::moveX(board, 12, {.time = 3, .isLocal = true, .onCompleteOperation = "Finalleg"});
//
// A tween belongs to the object it drives (for a value tween: the object
// that asked for it). It pauses while that object is inactive, ends
// silently when the object is destroyed, and is ended by stop(object). The
// single-axis forms (moveX, scaleY, rotateZ …) drive that coordinate alone
// and leave the others free. The object's world runs them (its
// TweenSystem service, made on first use).

#include "platform/tween/TweenSystem.h"

namespace engine {

class Tween {
public:
    static TweenId moveTo(GameObject& object, const Vector3& position, const TweenArgs& args = {});
    static TweenId moveFrom(GameObject& object, const Vector3& position, const TweenArgs& args = {});
    static TweenId moveX(GameObject& object, float x, const TweenArgs& args = {});
    static TweenId moveY(GameObject& object, float y, const TweenArgs& args = {});
    static TweenId moveZ(GameObject& object, float z, const TweenArgs& args = {});

    static TweenId scaleTo(GameObject& object, const Vector3& scale, const TweenArgs& args = {});
    static TweenId scaleFrom(GameObject& object, const Vector3& scale, const TweenArgs& args = {});
    static TweenId scaleX(GameObject& object, float x, const TweenArgs& args = {});
    static TweenId scaleY(GameObject& object, float y, const TweenArgs& args = {});
    static TweenId scaleZ(GameObject& object, float z, const TweenArgs& args = {});

    // Euler angles in degrees; each angle takes the short way round.
    static TweenId rotateTo(GameObject& object, const Vector3& eulerAngles, const TweenArgs& args = {});
    static TweenId rotateFrom(GameObject& object, const Vector3& eulerAngles, const TweenArgs& args = {});
    static TweenId rotateX(GameObject& object, float x, const TweenArgs& args = {});
    static TweenId rotateY(GameObject& object, float y, const TweenArgs& args = {});
    static TweenId rotateZ(GameObject& object, float z, const TweenArgs& args = {});

    // A number from `from` to `to`, reported through the update callbacks.
    static TweenId valueTo(GameObject& owner, float from, float to, const TweenArgs& args = {});

    // Ends tweens where they are; their completion callbacks do not run.
    static void stop(GameObject& object);
    static void stop(TweenId id);
    // Tweens of the object still to complete (delayed and paused ones too).
    static int count(GameObject& object);
    static bool isRunning(TweenId id);

private:
    static TweenId start(TweenKind kind, GameObject& object, const Vector3& value, bool from, const TweenArgs& args);
    static TweenId startAxis(TweenKind kind, GameObject& object, int axis, float value, const TweenArgs& args);
};

}  // namespace engine
