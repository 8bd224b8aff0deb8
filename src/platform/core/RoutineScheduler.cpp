/*
 * Runs coroutines as records that belong to components, from their first step until they end or
 * are stopped. A new record is resumed at once, so its body runs up to its first wait inside the
 * start call; later passes look at what each promise waits for and resume the ready ones. Ended
 * records are only marked dead, because a resumed body can start or stop other routines while a
 * loop still walks the list. The outermost pass erases the dead ones when it is over.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { clear(); }

void RoutineScheduler::clear() {
    for (auto& r : records_)
        if (r->coroutine) r->coroutine.destroy();
    records_.clear();
}

RoutineScheduler::Record* RoutineScheduler::find(uint64_t id) const {
    // An ended routine stays listed until the next compaction, so a dead record has to look the
    // same as an unknown id.
    for (auto& r : records_)
        if (r->id == id) return r->dead ? nullptr : r.get();
    return nullptr;
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine, std::string_view name) {
    if (!routine.valid()) return {};
    auto rec = std::make_unique<Record>();
    rec->id = nextId_++;
    rec->owner = owner.handle();
    rec->name = std::string(name);
    rec->coroutine = routine.release();
    rec->coroutine.promise().id = rec->id;
    // The record lives on the heap, so this reference stays good when the body starts more
    // routines and the vector grows.
    Record& r = *rec;
    records_.push_back(std::move(rec));
    ++owner.routineCount_;
    RoutineHandle h{r.id};
    // The raised depth keeps compact() from erasing the record if a pass runs inside this first
    // step.
    ++passDepth_;
    resume(r);
    --passDepth_;
    return h;
}

bool RoutineScheduler::startChild(uint64_t parentId, Routine routine) {
    Record* parent = find(parentId);
    auto* owner = parent ? dynamic_cast<Component*>(Object::resolve(parent->owner)) : nullptr;
    if (!owner) return false;
    auto rec = std::make_unique<Record>();
    rec->id = nextId_++;
    rec->owner = owner->handle();
    rec->coroutine = routine.release();
    rec->coroutine.promise().id = rec->id;
    rec->parent = parentId;
    Record& r = *rec;
    records_.push_back(std::move(rec));
    ++owner->routineCount_;
    ++passDepth_;
    resume(r);
    --passDepth_;
    // finish() does not resume a parent that is still running, so false is how a parent learns
    // that it need not suspend.
    return !r.dead;
}

void RoutineScheduler::resume(Record& r) {
    if (r.dead || r.running) return;
    // A coroutine must not be resumed or destroyed while its body executes. With this flag set, a
    // stop only marks the record, and the frame is destroyed once the body has given control back.
    r.running = true;
    r.coroutine.resume();
    r.running = false;
    if (r.stopped || r.coroutine.done()) finish(r);
}

void RoutineScheduler::finish(Record& r) {
    if (r.dead) return;
    // Marked first, so a stop reached from destructors in the frame finds nothing to end a second
    // time.
    r.dead = true;
    if (r.coroutine.promise().failure) {
        try {
            std::rethrow_exception(r.coroutine.promise().failure);
        } catch (const std::exception& e) {
            Log::error("routine {} stopped by an exception: {}", r.name.empty() ? "(unnamed)" : r.name, e.what());
        } catch (...) {
            Log::error("routine {} stopped by an exception", r.name.empty() ? "(unnamed)" : r.name);
        }
    }
    r.coroutine.destroy();
    r.coroutine = {};
    if (auto* owner = dynamic_cast<Component*>(Object::resolve(r.owner))) --owner->routineCount_;
    // Ids start at 1, so 0 means no parent. A parent suspended on exactly this child goes on right
    // here; a stopped child counts as ended too.
    if (r.parent) {
        Record* parent = find(r.parent);
        if (parent && !parent->running && !parent->stopped &&
            parent->coroutine.promise().wait == WaitKind::Child && parent->coroutine.promise().child == r.id)
            resume(*parent);
    }
}

void RoutineScheduler::stop(RoutineHandle handle) {
    Record* r = find(handle.id);
    if (!r) return;
    r->stopped = true;
    if (!r->running) finish(*r);
}

void RoutineScheduler::stop(Handle owner, std::string_view name) {
    // An index survives the list growing when finish() resumes a parent that starts new routines;
    // an iterator would not.
    for (size_t i = 0; i < records_.size(); ++i) {
        Record& r = *records_[i];
        if (r.dead || r.owner != owner || r.name != name) continue;
        r.stopped = true;
        if (!r.running) finish(r);
    }
}

void RoutineScheduler::stopAll(Handle owner) {
    for (size_t i = 0; i < records_.size(); ++i) {
        Record& r = *records_[i];
        if (r.dead || r.owner != owner) continue;
        r.stopped = true;
        if (!r.running) finish(r);
    }
}

bool RoutineScheduler::running(RoutineHandle handle) const { return find(handle.id) != nullptr; }

size_t RoutineScheduler::size() const {
    return static_cast<size_t>(std::count_if(records_.begin(), records_.end(), [](auto& r) { return !r->dead; }));
}

void RoutineScheduler::resumeFrame(long long frame, double time, double unscaledTime) {
    ++passDepth_;
    // Routines started during the pass land beyond n; they have already had their first step.
    const size_t n = records_.size();
    for (size_t i = 0; i < n; ++i) {
        Record& r = *records_[i];
        if (r.dead || r.running) continue;
        auto& p = r.coroutine.promise();
        // Nothing resumes in the frame it suspended in.
        if (p.suspendFrame >= frame) continue;
        bool ready = false;
        switch (p.wait) {
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::ScaledSeconds: ready = time >= p.until; break;
            case WaitKind::UnscaledSeconds: ready = unscaledTime >= p.until; break;
            case WaitKind::Condition: {
                try {
                    // The condition is called outside the coroutine, so what it throws does not
                    // end up in the promise.
                    ready = !p.condition || p.condition();
                } catch (...) {
                    Log::error("routine condition threw; the routine stops");
                    r.stopped = true;
                    finish(r);
                    continue;
                }
                break;
            }
            case WaitKind::Child: ready = !find(p.child); break;
            case WaitKind::None: ready = true; break;
            case WaitKind::PhysicsStep: break;
        }
        if (ready) resume(r);
    }
    --passDepth_;
    compact();
}

void RoutineScheduler::resumePhysicsStep() {
    ++passDepth_;
    const size_t n = records_.size();
    for (size_t i = 0; i < n; ++i) {
        Record& r = *records_[i];
        if (!r.dead && !r.running && r.coroutine.promise().wait == WaitKind::PhysicsStep) resume(r);
    }
    --passDepth_;
    compact();
}

void RoutineScheduler::compact() {
    if (passDepth_ > 0) return;
    records_.erase(std::remove_if(records_.begin(), records_.end(), [](auto& r) { return r->dead; }), records_.end());
}

}  // namespace engine
