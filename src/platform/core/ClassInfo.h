#pragma once
// One table per component class: its name, base, factory, the operations
// that may be called by name (messages, delayed calls, the automation driver)
// and its fields (template cloning and the driver). Built once by
// ClassBuilder in the class's .cpp; a class that adds nothing still gets one
// so it can be cloned.

#include <cmath>
#include <cstdint>
#include <limits>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Routine.h"
#include "platform/core/Value.h"

namespace engine {

enum class CallStatus { Done, NoSuchOperation, BadArgument };

struct FieldInfo {
    std::string name;
    std::string typeName;
    bool isReference = false;
    // A control's own setter (a slider's value clamps and tells its
    // listeners), declared beside the field; empty when writing the field is
    // all a change takes.
    std::function<CallStatus(Component&, const Value&)> set;
    std::function<void(Component& dst, const Component& src)> copy;
    std::function<void(Component&, const RefRemap&)> remap;
    std::function<std::string(const Component&)> toText;
    std::function<bool(Component&, std::string_view)> fromText;
    std::function<Object*(const Component&)> target;  // reference fields only
    // Everything the driver needs on one component's copy of the field.
    std::function<ValueAccess(Component&)> access;
    // The bytes the field occupies in one component, so a check can tell
    // which parts of an object no table entry copies into a clone.
    std::function<std::pair<const void*, size_t>(const Component&)> storage;
};

struct OperationInfo {
    std::string name;
    int arity = 0;
    // It hands back a value (an empty text included), which the driver shows.
    bool returnsValue = false;
    // Starts a returned routine on the component itself; any other returned
    // value is written as text into `result` when one is given.
    std::function<CallStatus(Component&, const Value&, std::string* result)> call;
};

// The frame-loop callbacks a class implements itself or through a base, so
// the world walks only the components that have something to do.
struct FrameCallbacks {
    static constexpr uint8_t kFrame = 1 << 0;
    static constexpr uint8_t kPhysicsStep = 1 << 1;
    static constexpr uint8_t kLateFrame = 1 << 2;
    static constexpr uint8_t kAll = kFrame | kPhysicsStep | kLateFrame;
};

class ClassInfo {
public:
    // Deep enough for the game's deepest chain with room to spare; a deeper
    // one is refused when its table is built, not silently misread.
    static constexpr int kMaxDepth = 16;

    // `type` is the class the table describes (null when unknown); a class
    // without a known type is assumed to implement every frame callback.
    ClassInfo(std::string name, const ClassInfo* base, const std::type_info* type = nullptr,
              uint8_t frameCallbacks = FrameCallbacks::kAll);

    const std::string& name() const { return name_; }
    const ClassInfo* base() const { return base_; }
    int depth() const { return depth_; }
    // One compare on the hot path: the ancestor at the other's depth is the
    // other or it is not. The chain holds ancestors only (never this table),
    // because a table is moved into its final home after it is built.
    bool isA(const ClassInfo& other) const {
        return this == &other || (other.depth_ < depth_ && ancestors_[other.depth_] == &other);
    }
    // True when this table was built for exactly that C++ class.
    bool describes(const std::type_info& type) const { return type_ && *type_ == type; }
    uint8_t frameCallbacks() const { return frameCallbacks_; }

    // Searches this class, then its bases.
    const FieldInfo* findField(std::string_view name) const;
    const OperationInfo* findOperation(std::string_view name) const;
    // Base fields first.
    std::vector<const FieldInfo*> allFields() const;
    std::vector<const OperationInfo*> allOperations() const;

    bool canCreate() const { return bool(factory_); }
    std::unique_ptr<Component> create() const { return factory_ ? factory_() : nullptr; }

    // A class table by name, once its class was first used.
    static const ClassInfo* find(std::string_view name);

private:
    template <class C>
    friend class ClassBuilder;
    friend class ClassRegistryAccess;

    std::string name_;
    const ClassInfo* base_;
    int depth_ = 0;
    const ClassInfo* ancestors_[kMaxDepth] = {};  // [d] is the ancestor at depth d, for d < depth_
    const std::type_info* type_ = nullptr;
    uint8_t frameCallbacks_ = FrameCallbacks::kAll;
    std::function<std::unique_ptr<Component>()> factory_;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
};

namespace detail {

void registerClass(const ClassInfo& info);
void startReturnedRoutine(Component& self, Routine routine, std::string_view name);

// Which frame callbacks C overrides, here or in a base between it and
// Component. A friend of every component class (ENGINE_COMPONENT), so
// overrides declared private count too.
struct CallbackProbe {
    template <class C>
    static constexpr uint8_t frameCallbacks() {
        uint8_t bits = 0;
        if constexpr (!std::is_same_v<decltype(&C::onFrame), void (Component::*)()>) bits |= FrameCallbacks::kFrame;
        if constexpr (!std::is_same_v<decltype(&C::onPhysicsStep), void (Component::*)()>)
            bits |= FrameCallbacks::kPhysicsStep;
        if constexpr (!std::is_same_v<decltype(&C::onLateFrame), void (Component::*)()>) bits |= FrameCallbacks::kLateFrame;
        return bits;
    }
};

// A whole number the integer type I holds exactly; anything else (2.7, 2^32
// for an int, 1e300) would be truncated or wrapped, or is undefined to
// convert, so it does not fit.
template <class I>
bool fitsInteger(double n) {
    if (!std::isfinite(n) || n != std::trunc(n)) return false;
    // max() + 1 is a power of two, exact in a double, where max() itself may not be.
    constexpr double below = static_cast<double>(std::numeric_limits<I>::min());
    constexpr double above = static_cast<double>(std::numeric_limits<I>::max() / 2 + 1) * 2.0;
    return n >= below && n < above;
}

template <class T>
std::optional<std::decay_t<T>> fromValue(const Value& v) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>) return v.asBool();
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
        using I = typename std::conditional_t<std::is_enum_v<D>, std::underlying_type<D>, std::type_identity<D>>::type;
        auto n = v.asNumber();
        if (!n || !fitsInteger<I>(*n)) return std::nullopt;
        return static_cast<D>(static_cast<I>(*n));
    } else if constexpr (std::is_floating_point_v<D>) {
        auto n = v.asNumber();
        if (!n || !std::isfinite(*n) || std::fabs(*n) > static_cast<double>(std::numeric_limits<D>::max()))
            return std::nullopt;
        return static_cast<D>(*n);
    } else if constexpr (std::is_same_v<D, std::string>) return v.asString();
    else if constexpr (std::is_same_v<D, Vector3>) return v.asVector();
    else static_assert(sizeof(D) == 0, "operations take nothing, a number, a bool, a string or a vector");
}

template <class R>
CallStatus finish(Component& self, std::string_view name, R&& value, std::string* result) {
    using D = std::decay_t<R>;
    if constexpr (std::is_same_v<D, Routine>) startReturnedRoutine(self, std::forward<R>(value), name);
    else if (result) *result = FieldTraits<D>::toText(value);
    return CallStatus::Done;
}

}  // namespace detail

template <class C>
class ClassBuilder {
public:
    explicit ClassBuilder(std::string name)
        : info_(std::move(name), &C::Super::staticClassInfo(), &typeid(C), detail::CallbackProbe::frameCallbacks<C>()) {
        static_assert(std::is_base_of_v<typename C::Super, C>, "a class table's base is a base of its class");
        if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
            info_.factory_ = [] { return std::unique_ptr<Component>(new C()); };
    }

    template <class T>
    ClassBuilder& field(std::string name, T C::*member) {
        using Traits = FieldTraits<T>;
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = Traits::typeName;
        f.copy = [member](Component& dst, const Component& src) {
            static_cast<C&>(dst).*member = static_cast<const C&>(src).*member;
        };
        if constexpr (requires(T& t, const RefRemap& m) { Traits::remap(t, m); })
            f.remap = [member](Component& c, const RefRemap& m) { Traits::remap(static_cast<C&>(c).*member, m); };
        f.toText = [member](const Component& c) { return Traits::toText(static_cast<const C&>(c).*member); };
        f.fromText = [member](Component& c, std::string_view s) { return Traits::fromText(s, static_cast<C&>(c).*member); };
        if constexpr (requires(const T& t) { Traits::target(t); }) {
            f.isReference = true;
            f.target = [member](const Component& c) { return Traits::target(static_cast<const C&>(c).*member); };
        }
        f.access = [member](Component& c) { return accessFor(static_cast<C&>(c).*member); };
        f.storage = [member](const Component& c) -> std::pair<const void*, size_t> {
            return {&(static_cast<const C&>(c).*member), sizeof(T)};
        };
        info_.fields_.push_back(std::move(f));
        return *this;
    }
    // A field whose changes go through the class's own setter.
    template <class T, class R, class A>
    ClassBuilder& field(std::string name, T C::*member, R (C::*setter)(A)) {
        field(std::move(name), member);
        info_.fields_.back().set = [setter](Component& c, const Value& v) -> CallStatus {
            auto converted = detail::fromValue<A>(v);
            if (!converted) return CallStatus::BadArgument;
            (static_cast<C&>(c).*setter)(*converted);
            return CallStatus::Done;
        };
        return *this;
    }

    template <class R, class... A>
    ClassBuilder& op(std::string name, R (C::*method)(A...)) {
        return operation<R, A...>(std::move(name), [method](C& self, A... a) -> R { return (self.*method)(a...); });
    }
    // Getters are operations too (the driver calls them and prints the value).
    template <class R, class... A>
    ClassBuilder& op(std::string name, R (C::*method)(A...) const) {
        return operation<R, A...>(std::move(name), [method](C& self, A... a) -> R { return (self.*method)(a...); });
    }

    ClassInfo build() {
        // Registered by address once the table has its final home; see registerClass.
        return std::move(info_);
    }

private:
    template <class R, class... A, class F>
    ClassBuilder& operation(std::string name, F invoke) {
        static_assert(sizeof...(A) <= 1, "operations called by name take at most one argument");
        OperationInfo o;
        o.name = name;
        o.arity = sizeof...(A);
        o.returnsValue = !std::is_void_v<R> && !std::is_same_v<std::decay_t<R>, Routine>;
        o.call = [invoke, name](Component& c, const Value& arg, std::string* result) -> CallStatus {
            C& self = static_cast<C&>(c);
            if constexpr (sizeof...(A) == 0) {
                (void)arg;
                if constexpr (std::is_void_v<R>) {
                    (void)result;
                    invoke(self);
                    return CallStatus::Done;
                } else {
                    return detail::finish(self, name, invoke(self), result);
                }
            } else {
                auto converted = detail::fromValue<A...>(arg);
                if (!converted) return CallStatus::BadArgument;
                if constexpr (std::is_void_v<R>) {
                    (void)result;
                    invoke(self, *converted);
                    return CallStatus::Done;
                } else {
                    return detail::finish(self, name, invoke(self, *converted), result);
                }
            }
        };
        info_.operations_.push_back(std::move(o));
        return *this;
    }

    ClassInfo info_;
};

// The usual way to define a class table:
//   ENGINE_CLASS_TABLE(Foo, b.field("speed", &Foo::speed).op("Fire", &Foo::Fire))
#define ENGINE_CLASS_TABLE(Class, ...)                                            \
    const ::engine::ClassInfo& Class::staticClassInfo() {                         \
        static const ::engine::ClassInfo info = [] {                              \
            ::engine::ClassBuilder<Class> b(#Class);                              \
            __VA_ARGS__;                                                          \
            return b.build();                                                     \
        }();                                                                      \
        static const bool registered = (::engine::detail::registerClass(info), true); \
        (void)registered;                                                         \
        return info;                                                              \
    }

}  // namespace engine
