#pragma once
// The one argument a message or a named call may carry: nothing, a number, a
// vector or a string (plus bool, which the automation driver needs).

#include <optional>
#include <string>
#include <variant>

#include "platform/core/Math.h"

namespace engine {

class Value {
public:
    Value() = default;
    Value(bool b) : v_(b) {}
    Value(int i) : v_(double(i)) {}
    Value(float f) : v_(double(f)) {}
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(const Vector3& v) : v_(v) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(v_); }
    bool isNumber() const { return std::holds_alternative<double>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isVector() const { return std::holds_alternative<Vector3>(v_); }

    // Conversions for a callee's parameter type; empty when they don't fit.
    std::optional<double> asNumber() const;
    std::optional<bool> asBool() const;
    std::optional<std::string> asString() const;
    std::optional<Vector3> asVector() const;

    std::string describe() const;

private:
    std::variant<std::monostate, bool, double, std::string, Vector3> v_;
};

}  // namespace engine
