/*
 * Keeps a board in motion with no per-frame code: a leg starts one tween and hands it the name of
 * the operation to run on completion, so the loop carries itself on. The plain loop alternates
 * Initialleg and Finalleg; the pass-over loop runs Initialleg, Finalleg, Lastleg and Jumpback,
 * which starts over through a timed call. These names are strings, so renaming a leg means
 * changing the class table and its callers together.
 */
#include "enemies/MoveTarget.h"

#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/tween/Tween.h"

engine::Ref<MoveTarget> MoveTarget::_instance;

namespace {
ENGINE_STATIC_FIELD(MoveTarget, _instance);
// A pass-over board rests at its start this long before it crosses again.
constexpr double kRestAfterJump = 2;
}  // namespace

ENGINE_CLASS_TABLE(MoveTarget, b.field("axis", &MoveTarget::axis)
                                   .field("inititialPos", &MoveTarget::inititialPos)
                                   .field("finalPos", &MoveTarget::finalPos)
                                   .field("timeToMove", &MoveTarget::timeToMove)
                                   .field("easeEffect", &MoveTarget::easeEffect)
                                   .field("passOver", &MoveTarget::passOver)
                                   .field("middlePos", &MoveTarget::middlePos)
                                   .field("middleWaitDelay", &MoveTarget::middleWaitDelay)
                                   .op("Initialleg", &MoveTarget::Initialleg)
                                   .op("Finalleg", &MoveTarget::Finalleg)
                                   .op("Lastleg", &MoveTarget::Lastleg)
                                   .op("Jumpback", &MoveTarget::Jumpback))

void MoveTarget::onFirstRun() {
    _instance = this;
    Initialleg();
}

// An axis outside the enum starts no tween, so `then` is not called and the chain ends after one
// log line.
void MoveTarget::slide(float to, const char* then, float delay) {
    engine::TweenArgs args{.time = timeToMove, .delay = delay, .easeType = easeEffect, .isLocal = true,
                           .onCompleteOperation = then};
    engine::GameObject& o = gameObject();
    switch (axis) {
        case moveAxis::X: engine::Tween::moveX(o, to, args); break;
        case moveAxis::Y: engine::Tween::moveY(o, to, args); break;
        case moveAxis::Z: engine::Tween::moveZ(o, to, args); break;
        default:
            engine::Log::error("MoveTarget on {}: no axis {}; the board stays", o.name(), int(axis));
            break;
    }
}

void MoveTarget::Initialleg() { slide(inititialPos, "Finalleg"); }

void MoveTarget::Finalleg() {
    // With passOver set on Y or Z the flag has no effect, and the board runs the plain loop.
    if (axis == moveAxis::X && passOver) slide(middlePos, "Lastleg");
    else slide(finalPos, "Initialleg");
}

// The wait at the middle is this tween's start delay: with middleWaitDelay 3 and timeToMove 1, the
// leg ends 4 seconds after the board reached the middle.
void MoveTarget::Lastleg() { slide(finalPos, "Jumpback", middleWaitDelay); }

void MoveTarget::Jumpback() {
    engine::Vector3 p = transform().position();
    p.x = inititialPos;
    transform().setPosition(p);
    invoke("Initialleg", kRestAfterJump);
}
