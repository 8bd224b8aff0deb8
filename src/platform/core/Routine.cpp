#include "platform/core/Routine.h"

#include "platform/core/World.h"

namespace engine {
namespace {

// Outside a frame (a tool or a test starting a routine), the next frame is
// already "the next one".
long long suspendStamp(const World& w) { return w.inFrame() ? w.frameCount() : w.frameCount() - 1; }

}  // namespace

bool Routine::await_suspend(handle_type awaiting) {
    World& w = World::current();
    auto& p = awaiting.promise();
    p.wait = WaitKind::Child;
    p.suspendFrame = suspendStamp(w);
    // The child's id is not known before it starts, and it may even end at
    // once; the parent then simply goes on.
    handle_type child = h_;
    bool suspended = w.routines().startChild(p.id, std::move(*this));
    if (suspended) p.child = child.promise().id;
    else p.wait = WaitKind::None;
    return suspended;
}

void WaitSeconds::await_suspend(Routine::handle_type h) const {
    World& w = World::current();
    h.promise().wait = WaitKind::ScaledSeconds;
    h.promise().until = w.time() + seconds;
    h.promise().suspendFrame = suspendStamp(w);
}

void WaitRealSeconds::await_suspend(Routine::handle_type h) const {
    World& w = World::current();
    h.promise().wait = WaitKind::UnscaledSeconds;
    h.promise().until = w.unscaledTime() + seconds;
    h.promise().suspendFrame = suspendStamp(w);
}

void NextFrame::await_suspend(Routine::handle_type h) const {
    h.promise().wait = WaitKind::NextFrame;
    h.promise().suspendFrame = suspendStamp(World::current());
}

void NextPhysicsStep::await_suspend(Routine::handle_type h) const {
    h.promise().wait = WaitKind::PhysicsStep;
    h.promise().suspendFrame = suspendStamp(World::current());
}

void WaitUntil::await_suspend(Routine::handle_type h) {
    h.promise().wait = WaitKind::Condition;
    h.promise().condition = std::move(condition);
    h.promise().suspendFrame = suspendStamp(World::current());
}

bool WaitRoutine::await_ready() const noexcept {
    World* w = World::currentOrNull();
    return !w || !w->routines().running(routine);
}

void WaitRoutine::await_suspend(Routine::handle_type h) const {
    h.promise().wait = WaitKind::Child;
    h.promise().child = routine.id;
    h.promise().suspendFrame = suspendStamp(World::current());
}

}  // namespace engine
