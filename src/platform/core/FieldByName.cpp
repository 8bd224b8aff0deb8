/*
 * Reads component fields by name through the class table, for callers that don't know the concrete
 * type. A missing field or one of the wrong kind gives an empty result and a warning, and both
 * warnings share one set of class and field names so that each pair is reported once.
 */
#include "platform/core/FieldByName.h"

#include <mutex>
#include <set>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/StaticRegistry.h"

namespace engine {
namespace {

// A field looked up every frame would otherwise bury the log in one line.
bool firstTime(const Component& c, std::string_view field) {
    static std::mutex mutex;
    static std::set<std::pair<std::string, std::string>, std::less<>> reported;
    std::lock_guard lock(mutex);
    // The key is the class name, not the instance, so a hundred components of one class give a
    // single line.
    return reported.emplace(c.classInfo().name(), std::string(field)).second;
}

}  // namespace

bool hasField(const Component& c, std::string_view field) { return c.classInfo().findField(field) != nullptr; }

const FieldInfo* fieldOrWarn(const Component& c, std::string_view field) {
    const FieldInfo* f = c.classInfo().findField(field);
    if (!f && firstTime(c, field)) Log::warning("{} has no field \"{}\"", c.classInfo().name(), field);
    return f;
}

std::optional<std::string> readFieldText(const Component& c, std::string_view field) {
    const FieldInfo* f = fieldOrWarn(c, field);
    if (!f) return std::nullopt;
    return f->toText(c);
}

Object* readReferenceField(const Component& c, std::string_view field) {
    const FieldInfo* f = fieldOrWarn(c, field);
    if (!f) return nullptr;
    // Only fields whose traits offer a target have this function; calling an empty one would
    // throw.
    if (!f->target) {
        detail::warnKindOnce(c, field, f->typeName, "reference");
        return nullptr;
    }
    return f->target(c);
}

Component* componentOfStatic(std::string_view staticName) {
    const StaticEntry* e = StaticRegistry::find(staticName);
    if (!e || !e->target) return nullptr;
    // The cast gives null when the static's target is an object but not a component.
    return dynamic_cast<Component*>(e->target());
}

namespace detail {
void warnKindOnce(const Component& c, std::string_view field, std::string_view fieldType, std::string_view wanted) {
    if (firstTime(c, field))
        Log::warning("{}.{} holds a {}, not a {}", c.classInfo().name(), field, fieldType, wanted);
}
}  // namespace detail

}  // namespace engine
