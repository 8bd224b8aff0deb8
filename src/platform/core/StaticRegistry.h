#pragma once
// Every cross-scene static of the game registers here with its
// process-start value, so tests can put them all back (resetAll) and the
// automation driver can read and write them by "Class.Field".

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldTraits.h"

namespace engine {

struct StaticEntry {
    std::string name;  // "Class.Field"
    std::string typeName;
    std::function<void()> reset;
    std::function<std::string()> toText;
    std::function<bool(std::string_view)> fromText;
    std::function<Object*()> target;  // references only
};

class StaticRegistry {
public:
    static void add(StaticEntry entry);
    static const StaticEntry* find(std::string_view name);
    static std::vector<std::string> names();
    static void resetAll();
};

// Registers `variable` from a static initialiser in the class's own .cpp,
// after the variable's definition, so the captured value is its first one:
//   static engine::StaticField<int> regLevel("UIcontrol.Leveltarget", UIcontrol::Leveltarget);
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
        StaticRegistry::add(std::move(e));
    }
};

}  // namespace engine
