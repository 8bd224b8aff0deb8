/*
 * Connects a component to the world's services. Delayed calls and routines are passed on to the
 * world with this component's handle, and calls by name go through its class table. A routine
 * started by name takes a detour: the table entry runs the operation, passes a returned routine
 * back to startRoutine, and the handle travels home in g_lastStarted.
 */
#include "platform/core/Component.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {
namespace {
RoutineHandle g_lastStarted;
}

const ClassInfo& Component::staticClassInfo() {
    // The root table has no base and a zero callback mask, since the hooks here are empty.
    static const ClassInfo info("Component", nullptr, &typeid(Component), 0);
    static const bool registered = (detail::registerClass(info), true);
    (void)registered;
    return info;
}

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already changed when the world hears of it; a component not yet attached has no
    // world to tell.
    if (object_) world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && created_ && !destroying_ && object_ && object_->activeInHierarchy() && !object_->isDestroying();
}

void Component::invoke(std::string_view operation, double delay) {
    if (!classInfo().findOperation(operation))
        Log::warning("{} has no operation {} to call later", classInfo().name(), operation);
    // An unknown name only warns and is still queued. The -1 marks a single call, and a negative
    // delay counts as none: at time 10, a delay of 0.5 is due at 10.5 and -2 at 10.
    world().delayedCalls().add(handle(), operation, world().time() + std::max(0.0, delay), -1);
}

void Component::invokeRepeating(std::string_view operation, double delay, double interval) {
    if (!classInfo().findOperation(operation))
        Log::warning("{} has no operation {} to call later", classInfo().name(), operation);
    // The interval is clamped to 0 because a negative one would turn the repeating call into a
    // single one.
    world().delayedCalls().add(handle(), operation, world().time() + std::max(0.0, delay), std::max(0.0, interval));
}

void Component::cancelInvoke() { world().delayedCalls().cancel(handle()); }
void Component::cancelInvoke(std::string_view operation) { world().delayedCalls().cancel(handle(), operation); }
bool Component::isInvoking() const { return world().delayedCalls().pending(handle()); }
bool Component::isInvoking(std::string_view operation) const { return world().delayedCalls().pending(handle(), operation); }

RoutineHandle Component::startRoutine(Routine routine, std::string_view name) {
    if (!object_ || !object_->activeInHierarchy() || object_->isDestroying()) {
        Log::warning("routine {} not started: \"{}\" is not active", name.empty() ? "(unnamed)" : name,
                     object_ ? object_->name() : "");
        return {};
    }
    RoutineHandle h = world().routines().start(*this, std::move(routine), name);
    g_lastStarted = h;
    return h;
}

RoutineHandle Component::startRoutine(std::string_view operation, const Value& arg) {
    // Cleared first, so an operation that starts nothing yields an empty handle and not the one
    // left by an earlier start.
    g_lastStarted = {};
    if (!call(operation, arg)) {
        Log::warning("{} has no routine {}", classInfo().name(), operation);
        return {};
    }
    return g_lastStarted;
}

void Component::stopRoutine(RoutineHandle handle) { world().routines().stop(handle); }
void Component::stopRoutine(std::string_view name) { world().routines().stop(handle(), name); }
void Component::stopAllRoutines() { world().routines().stopAll(handle()); }
bool Component::isRoutineRunning(RoutineHandle h) const { return world().routines().running(h); }

bool Component::call(std::string_view operation, const Value& arg, std::string* result) {
    const OperationInfo* op = classInfo().findOperation(operation);
    if (!op) return false;
    // The table casts this object to its own class, which holds because the entry came from
    // classInfo() or one of its bases.
    CallStatus status = op->call(*this, arg, result);
    if (status == CallStatus::BadArgument) {
        Log::warning("{}.{} cannot take {}", classInfo().name(), operation, arg.describe());
        return false;
    }
    return true;
}

}  // namespace engine
