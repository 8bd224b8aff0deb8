#pragma once
// Reads and writes of a field through a class table, for a caller that
// cannot name the class in C++ (it is written later, or belongs to a package
// the game only talks to). A field that is not there, or holds another kind
// of value, is a warning naming the class and the field, once per pair, and
// the read comes back empty: the caller carries on as if the other side were
// not in the scene.
//
// Where the class is part of the build, call its typed member instead.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/ClassInfo.h"
#include "platform/core/FieldTraits.h"

namespace engine {

// Whether `c`'s class table has `field`; a probe, so a miss is not logged.
bool hasField(const Component& c, std::string_view field);

// The field's table entry, or null after the warning.
const FieldInfo* fieldOrWarn(const Component& c, std::string_view field);

// The field's value as the class table shows it (any kind of field).
std::optional<std::string> readFieldText(const Component& c, std::string_view field);

// What a reference field points at; null when it is empty, missing or not a
// reference.
Object* readReferenceField(const Component& c, std::string_view field);

// The component a static reference ("Tutorial.Obj") holds: null when no such
// static is registered in this build or nothing is in it.
Component* componentOfStatic(std::string_view staticName);

namespace detail {
// Whether a field of kind `fieldType` may be read as a T. Numbers read as
// numbers whatever their width, so an int counter and a float timer both
// read as a double.
template <class T>
bool fieldKindFits(std::string_view fieldType) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
        return fieldType == "int" || fieldType == "float";
    else
        return fieldType == FieldTraits<T>::typeName;
}
void warnKindOnce(const Component& c, std::string_view field, std::string_view fieldType, std::string_view wanted);
}  // namespace detail

// The field's value as a T; empty (after the warning) when the class has no
// such field or it holds another kind of value.
template <class T>
std::optional<T> readField(const Component& c, std::string_view field) {
    const FieldInfo* f = fieldOrWarn(c, field);
    if (!f) return std::nullopt;
    if (!detail::fieldKindFits<T>(f->typeName)) {
        detail::warnKindOnce(c, field, f->typeName, FieldTraits<T>::typeName);
        return std::nullopt;
    }
    const std::string value = f->toText(c);
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        double d = 0;
        if (!text::parseDouble(value, d)) return std::nullopt;
        return static_cast<T>(d);
    } else {
        T out{};
        if (!FieldTraits<T>::fromText(value, out)) return std::nullopt;
        return out;
    }
}

// Sets the field; false (after the warning) when the class has no such
// field, it holds another kind of value, or it does not take this one.
template <class T>
bool writeField(Component& c, std::string_view field, const T& value) {
    const FieldInfo* f = fieldOrWarn(c, field);
    if (!f) return false;
    if (!detail::fieldKindFits<T>(f->typeName)) {
        detail::warnKindOnce(c, field, f->typeName, FieldTraits<T>::typeName);
        return false;
    }
    return f->fromText && f->fromText(c, FieldTraits<T>::toText(value));
}

}  // namespace engine
