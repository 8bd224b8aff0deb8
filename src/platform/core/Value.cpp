/*
 * Converts the stored argument to the type a callee wants, or gives an empty result when it does
 * not fit. Numbers and bools convert into each other; strings and vectors come back only as
 * themselves.
 */
#include "platform/core/Value.h"

#include <fmt/format.h>

namespace engine {

std::optional<double> Value::asNumber() const {
    if (auto* d = std::get_if<double>(&v_)) return *d;
    if (auto* b = std::get_if<bool>(&v_)) return *b ? 1.0 : 0.0;
    return std::nullopt;
}

std::optional<bool> Value::asBool() const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    // Zero of either sign is false; any other number is true, NaN included.
    if (auto* d = std::get_if<double>(&v_)) return *d != 0;
    return std::nullopt;
}

std::optional<std::string> Value::asString() const {
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    return std::nullopt;
}

std::optional<Vector3> Value::asVector() const {
    if (auto* v = std::get_if<Vector3>(&v_)) return *v;
    return std::nullopt;
}

std::string Value::describe() const {
    if (isNone()) return "nothing";
    if (auto* b = std::get_if<bool>(&v_)) return *b ? "true" : "false";
    if (auto* d = std::get_if<double>(&v_)) return fmt::format("{}", *d);
    if (auto* s = std::get_if<std::string>(&v_)) return fmt::format("\"{}\"", *s);
    // Only the vector is left here, and std::get throws for another type, so a type added to the
    // variant needs its own branch above.
    const Vector3& v = std::get<Vector3>(v_);
    return fmt::format("({}, {}, {})", v.x, v.y, v.z);
}

}  // namespace engine
