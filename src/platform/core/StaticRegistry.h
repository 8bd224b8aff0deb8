#pragma once
// Every cross-scene static of the game registers here with its
// process-start value, so tests can put them all back (resetAll) and the
// automation driver can read and write them by "Class.Field".

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/FieldTraits.h"

namespace engine {

struct StaticEntry {
    std::string name;  // "Class.Field"
    std::string typeName;
    std::function<void()> reset;
    std::function<std::string()> toText;
    std::function<bool(std::string_view)> fromText;
    std::function<Object*()> target;  // references only
    ValueAccess access;
};

// A static operation callable by name ("StoreManager.ADDCOINS"): at most
// one argument; a returned value comes back as text.
struct StaticOperationEntry {
    std::string name;
    int arity = 0;
    bool returnsValue = false;  // an empty text included
    std::function<bool(const Value& arg, std::string* result)> call;  // false: the argument does not fit
};

class StaticRegistry {
public:
    static void add(StaticEntry entry);
    static void addOperation(StaticOperationEntry entry);
    static const StaticOperationEntry* findOperation(std::string_view name);
    static const StaticEntry* find(std::string_view name);
    static std::vector<std::string> names();
    static void resetAll();
};

// Registers `variable` from a static initialiser in the class's own .cpp,
// after the variable's definition, so the captured value is its first one.
// A static member of a class registers through ENGINE_STATIC_FIELD below, so
// its "Class.Field" name cannot drift from the member it names.
template <class T>
class StaticField {
public:
    StaticField(std::string name, T& variable) {
        using Traits = FieldTraits<T>;
        StaticEntry e;
        e.name = std::move(name);
        e.typeName = Traits::typeName;
        e.reset = [&variable, initial = variable] { variable = initial; };
        e.toText = [&variable] { return Traits::toText(variable); };
        e.fromText = [&variable](std::string_view s) { return Traits::fromText(s, variable); };
        if constexpr (requires(const T& t) { Traits::target(t); })
            e.target = [&variable]() -> Object* { return Traits::target(variable); };
        e.access = accessFor(variable);
        StaticRegistry::add(std::move(e));
    }
};

template <class R, class... A>
class StaticOperation {
public:
    StaticOperation(std::string name, R (*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "static operations called by name take at most one argument");
        StaticOperationEntry e;
        e.name = std::move(name);
        e.arity = sizeof...(A);
        e.returnsValue = !std::is_void_v<R>;
        e.call = [fn](const Value& arg, std::string* result) -> bool {
            if constexpr (sizeof...(A) == 0) {
                (void)arg;
                if constexpr (std::is_void_v<R>) {
                    (void)result;
                    fn();
                } else {
                    auto v = fn();
                    if (result) *result = FieldTraits<std::decay_t<R>>::toText(v);
                }
                return true;
            } else {
                auto converted = detail::fromValue<A...>(arg);
                if (!converted) return false;
                if constexpr (std::is_void_v<R>) {
                    (void)result;
                    fn(*converted);
                } else {
                    auto v = fn(*converted);
                    if (result) *result = FieldTraits<std::decay_t<R>>::toText(v);
                }
                return true;
            }
        };
        StaticRegistry::addOperation(std::move(e));
    }
};

}  // namespace engine

// Registers a static member under "Class.Member", the name the automation
// driver and the tests use. Put it in the class's own .cpp, after the
// member's definition:
//   ENGINE_STATIC_FIELD(UIcontrol, Leveltarget);
// The class is named as written at the point of use (inside a namespace, the
// unqualified name), and that text is the registered name.
#define ENGINE_STATIC_FIELD(Class, Member)                                                           \
    [[maybe_unused]] const ::engine::StaticField<decltype(Class::Member)> engineStatic_##Class##_##Member( \
        #Class "." #Member, Class::Member)

// The same for a static operation: ENGINE_STATIC_OPERATION(StoreManager, ADDCOINS);
#define ENGINE_STATIC_OPERATION(Class, Operation)                                         \
    [[maybe_unused]] const ::engine::StaticOperation engineStaticOp_##Class##_##Operation( \
        #Class "." #Operation, &Class::Operation)
