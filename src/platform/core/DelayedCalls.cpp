/*
 * Keeps the pending calls in one vector and fires the due ones by name. Cancelling only marks an
 * entry as done; run removes marked entries, and those whose component is gone, after its loop.
 * That lets the called operations add or cancel calls while run is working through its list of
 * indices.
 */
#include "platform/core/DelayedCalls.h"

#include <algorithm>
#include <exception>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

void DelayedCalls::add(Handle component, std::string_view operation, double due, double interval) {
    entries_.push_back(Entry{component, std::string(operation), due, interval, nextOrder_++});
}

void DelayedCalls::cancel(Handle component) {
    for (Entry& e : entries_)
        if (e.component == component) e.done = true;
}

void DelayedCalls::cancel(Handle component, std::string_view operation) {
    for (Entry& e : entries_)
        if (e.component == component && e.operation == operation) e.done = true;
}

bool DelayedCalls::pending(Handle component) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.done && e.component == component; });
}

bool DelayedCalls::pending(Handle component, std::string_view operation) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.done && e.component == component && e.operation == operation;
    });
}

void DelayedCalls::run(double now) {
    // A run started from inside a delayed call returns at once, so the outer loop's indices stay
    // valid.
    if (running_) return;
    running_ = true;
    std::vector<size_t> due;
    // Indices are gathered before anything fires, so a call added by an operation waits for a
    // later run even if it is already due.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].done && entries_[i].due <= now) due.push_back(i);
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        const Entry& x = entries_[a];
        const Entry& y = entries_[b];
        // Equal due times fall back to the order in which the calls were added.
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });
    for (size_t index : due) {
        // Entries may be added (and the vector moved) by the calls themselves,
        // so nothing is held across a call.
        if (entries_[index].done) continue;
        Handle h = entries_[index].component;
        std::string operation = entries_[index].operation;
        // Resolved afresh for each entry, because an earlier call in this loop may have destroyed
        // the component.
        auto* c = dynamic_cast<Component*>(Object::resolve(h));
        if (!c || c->gameObject().isDestroying()) {
            entries_[index].done = true;
            continue;
        }
        // Settled before the call, so a single call no longer counts as pending while its
        // operation runs, and a cancel made there sticks.
        if (entries_[index].interval < 0) entries_[index].done = true;
        else entries_[index].due += std::max(entries_[index].interval, 0.0);
        // Missed repeats are dropped. With due 1.0 and interval 0.5, a run at 1.1 moves due to
        // 1.5, but a run at 3.0 sets it to 3.0, giving one call in the next run instead of a
        // backlog.
        if (entries_[index].interval >= 0 && entries_[index].due <= now) entries_[index].due = now;
        // A call that throws ends there, as a routine does; the calls after it
        // and every later frame's still run.
        try {
            if (!c->call(operation))
                Log::warning("delayed call {} on {} found nothing to call", operation, c->gameObject().name());
        } catch (const std::exception& e) {
            Log::error("delayed call {} on {} stopped by an exception: {}", operation, c->gameObject().name(), e.what());
        } catch (...) {
            Log::error("delayed call {} on {} stopped by an exception", operation, c->gameObject().name());
        }
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) {
                                      return e.done || !Object::resolve(e.component);
                                  }),
                   entries_.end());
    running_ = false;
}

}  // namespace engine
