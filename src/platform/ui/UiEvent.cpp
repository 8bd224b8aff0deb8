/*
 * Runs one wired call: picks the argument, resolves the target, then dispatches on what kind of
 * object it is. A target or operation that cannot be found is logged and skipped, so the event's
 * loop reaches its next call.
 */
#include "platform/ui/UiEvent.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

void PersistentCall::invoke(const Value& eventValue) const {
    const Value& arg = passEventValue ? eventValue : argument;
    Object* o = target.get();
    if (!o) {
        // A wired target that was destroyed: the designer's other calls still run.
        Log::warning("UI event: the target of {} is gone", operation);
        return;
    }
    if (auto* c = dynamic_cast<Component*>(o)) {
        // Checked before the call so that a misspelt operation gets a warning naming the
        // component.
        if (!c->classInfo().findOperation(operation)) {
            Log::warning("UI event: {} has no operation {}", text::describe(c), operation);
            return;
        }
        World::guarded(*c, "UI event", [&] { c->call(operation, arg); });
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        if (operation == "SetActive") {
            // An argument that does not read as true or false leaves the object as it was.
            auto on = arg.asBool();
            if (!on) {
                Log::warning("UI event: SetActive on {} needs true or false, not {}", g->name(), arg.describe());
                return;
            }
            g->setActive(*on);
            return;
        }
        g->sendMessage(operation, arg);
    }
}

std::string PersistentCall::describe() const {
    return text::describe(target.get()) + "." + operation;
}

namespace detail {
// Defined here so that the event template can report a failure without its header including the
// log.
void reportUiListenerFailure(const char* message) { Log::error("UI event listener failed: {}", message); }
}  // namespace detail

}  // namespace engine
