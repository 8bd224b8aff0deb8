/*
 * Moves a board between way-point boxes with linear tweens, in one of two modes set by
 * IsMoveparent. With the flag off, onFirstRun sends target to box 0, and trigger entries on this
 * object choose the following index and call moveTargetTo again. With it on, onFirstRun starts no
 * move, and each MoveParent call moves this component's own object, counting with ParentMoveIndex.
 */
#include "enemies/BoxMover.h"

#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

engine::Ref<BoxMover> BoxMover::_instance;

namespace {
ENGINE_STATIC_FIELD(BoxMover, _instance);
// A shot board hops to its next box this fast.
constexpr float kHopSeconds = 1;
}  // namespace

ENGINE_CLASS_TABLE(BoxMover, b.field("target", &BoxMover::target)
                                 .field("box", &BoxMover::box)
                                 .field("isTriggered", &BoxMover::isTriggered)
                                 .field("IsMoveparent", &BoxMover::IsMoveparent)
                                 .field("time", &BoxMover::time)
                                 .field("triggeredIndex", &BoxMover::triggeredIndex)
                                 .field("ishit", &BoxMover::ishit)
                                 .field("ParentMoveIndex", &BoxMover::ParentMoveIndex)
                                 .op("MoveParent", &BoxMover::MoveParent))

void BoxMover::onFirstRun() {
    _instance = this;
    if (IsMoveparent) return;
    // The range runs in real time even if a page left the game paused.
    engine::Time::setTimeScale(1);
    engine::Log::info("Move...");
    moveTargetTo(0);
}

void BoxMover::moveTargetTo(int index) {
    engine::GameObject* board = target.get();
    if (!board) return;
    // The index is checked before the slot is read; a bad index or an empty slot leaves the board
    // without a new move.
    if (index < 0 || index >= int(box.size()) || !box[size_t(index)]) {
        engine::Log::warning("BoxMover on {}: no box {}; the board stays", gameObject().name(), index);
        return;
    }
    engine::Tween::moveTo(*board, box[size_t(index)]->transform().position(),
                          {.time = time, .easeType = engine::EaseType::linear});
}

void BoxMover::onTriggerEnter(engine::Collider& other) {
    const std::string& name = other.gameObject().name();
    engine::Log::info("name___{}", name);
    // Boxes are matched by object name, so names must differ within the list: with duplicates the
    // first match wins.
    for (size_t i = 0; i < box.size(); ++i) {
        if (!box[i] || box[i]->name() != name) continue;
        // Wraps at the end: with three boxes, entering box 1 gives 2, and entering box 2 gives 0.
        triggeredIndex = i + 1 < box.size() ? int(i + 1) : 0;
        isTriggered = true;
        engine::Log::info("isTriggered__{}", isTriggered);
        if (ishit && target) engine::Tween::stop(*target);
        break;
    }
    // Once a box has been reached, any entry sends the board on again.
    if (isTriggered) moveTargetTo(triggeredIndex);
}

void BoxMover::MoveParent() {
    if (!IsMoveparent) return;
    if (box.empty()) {
        engine::Log::warning("BoxMover on {}: no boxes to hop to", gameObject().name());
        return;
    }
    // Wraps on entry: after the third of three hops the index rests at 3, and the next call resets
    // it.
    if (ParentMoveIndex >= int(box.size()) || ParentMoveIndex < 0) ParentMoveIndex = 0;
    if (engine::GameObject* next = box[size_t(ParentMoveIndex)].get())
        engine::Tween::moveTo(gameObject(), next->transform().position(),
                              {.time = kHopSeconds, .easeType = engine::EaseType::linear});
    ParentMoveIndex += 1;
    engine::Log::info("Move___");
}
