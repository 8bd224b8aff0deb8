#pragma once
// How each kind of field is copied into a clone, re-pointed after cloning,
// and shown or set as text (the automation driver). Scalars, strings, glm
// vectors, enums, Refs, plain records that name their members (see
// RecordTraits) and std::vector / std::array of these are supported; any
// other field type fails to compile when it is declared.

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <tuple>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class GameObject;
using RefRemap = std::unordered_map<Handle, Handle>;

namespace text {
std::string_view trim(std::string_view s);
bool parseInt(std::string_view s, long long& out);
bool parseDouble(std::string_view s, double& out);
bool parseBool(std::string_view s, bool& out);
// "1, 2, 3" or "(1, 2, 3)" or "[1, 2, 3]" into up to n floats; all n required.
bool parseFloats(std::string_view s, float* out, int n);
std::string describe(const Object* o);
// Where an object stands from the scene roots ("/Canvas/Page/Text"; a
// component answers with its object's path), "none" for null: how the
// automation driver names every reference it prints.
std::string path(const Object* o);
}  // namespace text

template <class T, class Enable = void>
struct FieldTraits;

// What the automation driver can do with one value (a field of a component
// or a static): show it, set it, follow it when it is a reference, index it
// when it is a list and reach its members when it is a record. What `element`
// and `member` hand out is bound to the value as it is now: use it before the
// game runs on (a list may grow and move its elements).
struct ValueAccess {
    std::string typeName;
    std::function<std::string()> toText;
    std::function<bool(std::string_view)> fromText;
    std::function<Object*()> target;                                  // references only
    std::function<size_t()> count;                                    // lists only
    std::function<ValueAccess(size_t)> element;                       // lists only; the index must be below count()
    std::function<std::optional<ValueAccess>(std::string_view)> member;  // records only
    std::function<std::vector<std::string>()> memberNames;            // records only

    bool isReference() const { return bool(target) && !count; }
    bool isList() const { return bool(count); }
    bool isRecord() const { return bool(member); }
};

template <class T>
ValueAccess accessFor(T& variable);

template <>
struct FieldTraits<bool> {
    static constexpr const char* typeName = "bool";
    static std::string toText(bool v) { return v ? "true" : "false"; }
    static bool fromText(std::string_view s, bool& v) { return text::parseBool(s, v); }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr const char* typeName = "int";
    static std::string toText(T v) { return fmt::format("{}", v); }
    static bool fromText(std::string_view s, T& v) {
        long long n;
        if (!text::parseInt(s, n)) return false;
        if (n < (long long)std::numeric_limits<T>::min() || n > (long long)std::numeric_limits<T>::max()) return false;
        v = static_cast<T>(n);
        return true;
    }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr const char* typeName = "float";
    static std::string toText(T v) { return fmt::format("{}", v); }
    static bool fromText(std::string_view s, T& v) {
        double d;
        if (!text::parseDouble(s, d)) return false;
        v = static_cast<T>(d);
        return true;
    }
};

// An enum whose values run 0 .. N-1 may name them, so the driver shows the
// names and takes a name or a number below N and nothing else:
//   template <> struct EnumNames<Mode> { static constexpr std::array<std::string_view, 2> names{"Walk", "Run"}; };
// Without names any number its underlying type holds is taken: a cast would
// wrap 300 into a byte-sized enum.
template <class E>
struct EnumNames;

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr const char* typeName = "enum";
    static constexpr bool kNamed = requires { EnumNames<T>::names; };
    static std::string toText(T v) {
        const long long n = static_cast<long long>(v);
        if constexpr (kNamed)
            if (n >= 0 && size_t(n) < EnumNames<T>::names.size()) return std::string(EnumNames<T>::names[size_t(n)]);
        return fmt::format("{}", n);
    }
    static bool fromText(std::string_view s, T& v) {
        using U = std::underlying_type_t<T>;
        s = text::trim(s);
        long long n;
        if constexpr (kNamed) {
            const auto& names = EnumNames<T>::names;
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == s) {
                    v = static_cast<T>(static_cast<U>(i));
                    return true;
                }
            if (!text::parseInt(s, n) || n < 0 || size_t(n) >= names.size()) return false;
        } else {
            if (!text::parseInt(s, n)) return false;
            if constexpr (std::is_signed_v<U>) {
                if (n < (long long)std::numeric_limits<U>::min() || n > (long long)std::numeric_limits<U>::max()) return false;
            } else {
                if (n < 0 || (unsigned long long)n > (unsigned long long)std::numeric_limits<U>::max()) return false;
            }
        }
        v = static_cast<T>(static_cast<U>(n));
        return true;
    }
};

template <>
struct FieldTraits<std::string> {
    static constexpr const char* typeName = "string";
    static std::string toText(const std::string& v) { return v; }
    static bool fromText(std::string_view s, std::string& v) {
        v = std::string(s);
        return true;
    }
};

template <int N>
struct VectorFieldTraits {
    using V = glm::vec<N, float, glm::defaultp>;
    static std::string toText(const V& v) {
        std::string out = "(";
        for (int i = 0; i < N; ++i) out += fmt::format("{}{}", i ? ", " : "", v[i]);
        return out + ")";
    }
    static bool fromText(std::string_view s, V& v) {
        float f[N];
        if (!text::parseFloats(s, f, N)) return false;
        for (int i = 0; i < N; ++i) v[i] = f[i];
        return true;
    }
};
template <>
struct FieldTraits<Vector2> : VectorFieldTraits<2> {
    static constexpr const char* typeName = "vector2";
};
template <>
struct FieldTraits<Vector3> : VectorFieldTraits<3> {
    static constexpr const char* typeName = "vector3";
};
template <>
struct FieldTraits<Vector4> : VectorFieldTraits<4> {
    static constexpr const char* typeName = "vector4";
};

// Rotations read and write as Euler angles, as a designer types them.
template <>
struct FieldTraits<Quaternion> {
    static constexpr const char* typeName = "rotation";
    static std::string toText(const Quaternion& q) { return FieldTraits<Vector3>::toText(math::eulerAngles(q)); }
    static bool fromText(std::string_view s, Quaternion& q) {
        Vector3 e;
        if (!FieldTraits<Vector3>::fromText(s, e)) return false;
        q = math::euler(e);
        return true;
    }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr const char* typeName = "reference";
    static constexpr bool isReference = true;
    static std::string toText(const Ref<T>& r) { return text::path(r.get()); }
    // References are wired by content, not typed in.
    static bool fromText(std::string_view, Ref<T>&) { return false; }
    static void remap(Ref<T>& r, const RefRemap& map) {
        auto it = map.find(r.handle());
        if (it != map.end()) r = Ref<T>::fromHandle(it->second);
    }
    static Object* target(const Ref<T>& r) { return r.get(); }
};

// A member of a plain record, by the name the driver reaches it by.
template <class R, class M>
struct RecordMember {
    std::string_view name;
    M R::*pointer;
};
template <class R, class M>
constexpr RecordMember<R, M> recordMember(std::string_view name, M R::*pointer) {
    return {name, pointer};
}

// A plain record in a field (one wave of a table, one pool of effects)
// names its members, and is shown, cloned and reached member by member:
//   template <> struct FieldTraits<Wave> : RecordTraits<Wave, FieldTraits<Wave>> {
//       static constexpr const char* typeName = "wave";
//       static constexpr auto members() { return std::tuple{recordMember("name", &Wave::name), ...}; }
//   };
// A record is not typed in whole; its members are set one by one.
template <class R, class Self>
struct RecordTraits {
    static std::string toText(const R& r) {
        std::string out = "(";
        std::apply(
            [&](const auto&... m) {
                ((out += fmt::format("{}{}: {}", out.size() > 1 ? ", " : "", m.name, memberText(r.*(m.pointer)))), ...);
            },
            Self::members());
        return out + ")";
    }
    static bool fromText(std::string_view, R&) { return false; }
    static void remap(R& r, const RefRemap& map) {
        std::apply([&](const auto&... m) { (remapMember(r.*(m.pointer), map), ...); }, Self::members());
    }

private:
    template <class M>
    static std::string memberText(const M& v) {
        return FieldTraits<M>::toText(v);
    }
    template <class M>
    static void remapMember(M& v, const RefRemap& map) {
        if constexpr (requires { FieldTraits<M>::remap(v, map); }) FieldTraits<M>::remap(v, map);
    }
};

template <class E>
struct ListFieldTraits {
    static std::string toText(const E* begin, const E* end) {
        std::string out = "[";
        for (const E* p = begin; p != end; ++p) out += (p == begin ? "" : ", ") + FieldTraits<E>::toText(*p);
        return out + "]";
    }
    // Lists of scalars only; a list of strings or references is not typed in.
    static bool parseItems(std::string_view s, std::vector<E>& out) {
        if constexpr (std::is_arithmetic_v<E> || std::is_enum_v<E>) {
            s = text::trim(s);
            if (!s.empty() && s.front() == '[' && s.back() == ']') s = s.substr(1, s.size() - 2);
            out.clear();
            if (text::trim(s).empty()) return true;
            size_t start = 0;
            while (start <= s.size()) {
                size_t comma = s.find(',', start);
                std::string_view item = s.substr(start, comma == std::string_view::npos ? s.size() - start : comma - start);
                E e{};
                if (!FieldTraits<E>::fromText(text::trim(item), e)) return false;
                out.push_back(e);
                if (comma == std::string_view::npos) break;
                start = comma + 1;
            }
            return true;
        } else {
            (void)s;
            (void)out;
            return false;
        }
    }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static constexpr const char* typeName = "list";
    static std::string toText(const std::vector<E>& v) { return ListFieldTraits<E>::toText(v.data(), v.data() + v.size()); }
    static bool fromText(std::string_view s, std::vector<E>& v) {
        std::vector<E> items;
        if (!ListFieldTraits<E>::parseItems(s, items)) return false;
        v = std::move(items);
        return true;
    }
    static void remap(std::vector<E>& v, const RefRemap& map) {
        if constexpr (requires(E& e) { FieldTraits<E>::remap(e, map); })
            for (E& e : v) FieldTraits<E>::remap(e, map);
    }
    static size_t count(const std::vector<E>& v) { return v.size(); }
    static E& element(std::vector<E>& v, size_t i)
        requires(!std::is_same_v<E, bool>)
    {
        return v.at(i);
    }
};

template <class E, size_t N>
struct FieldTraits<std::array<E, N>> {
    static constexpr const char* typeName = "array";
    static std::string toText(const std::array<E, N>& v) { return ListFieldTraits<E>::toText(v.data(), v.data() + N); }
    static bool fromText(std::string_view s, std::array<E, N>& v) {
        std::vector<E> items;
        if (!ListFieldTraits<E>::parseItems(s, items) || items.size() != N) return false;
        for (size_t i = 0; i < N; ++i) v[i] = items[i];
        return true;
    }
    static void remap(std::array<E, N>& v, const RefRemap& map) {
        if constexpr (requires(E& e) { FieldTraits<E>::remap(e, map); })
            for (E& e : v) FieldTraits<E>::remap(e, map);
    }
    static size_t count(const std::array<E, N>&) { return N; }
    static E& element(std::array<E, N>& v, size_t i) { return v.at(i); }
};

template <class T>
ValueAccess accessFor(T& v) {
    using Traits = FieldTraits<T>;
    ValueAccess a;
    a.typeName = Traits::typeName;
    a.toText = [&v] { return Traits::toText(v); };
    a.fromText = [&v](std::string_view s) { return Traits::fromText(s, v); };
    if constexpr (requires(const T& t) { Traits::target(t); }) a.target = [&v] { return Traits::target(v); };
    if constexpr (requires(const T& t) { Traits::count(t); }) {
        a.count = [&v] { return Traits::count(v); };
        if constexpr (requires(T& t) { Traits::element(t, size_t(0)); })
            a.element = [&v](size_t i) { return accessFor(Traits::element(v, i)); };
    }
    if constexpr (requires { Traits::members(); }) {
        a.member = [&v](std::string_view name) {
            std::optional<ValueAccess> found;
            std::apply([&](const auto&... m) { ((!found && m.name == name ? (found = accessFor(v.*(m.pointer)), 0) : 0), ...); },
                       Traits::members());
            return found;
        };
        a.memberNames = [] {
            std::vector<std::string> names;
            std::apply([&](const auto&... m) { (names.emplace_back(m.name), ...); }, Traits::members());
            return names;
        };
    }
    return a;
}

}  // namespace engine
