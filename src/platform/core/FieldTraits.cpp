/*
 * Turns field text into numbers, flags and float lists, and turns objects into names and scene
 * paths. The parsers trim the text first and then demand that what is left is used up, so "12abc"
 * fails instead of reading as 12. Success is the return value alone: a failed parse may already
 * have written to its output, so parse into a local.
 */
#include "platform/core/FieldTraits.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"

namespace engine::text {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool parseInt(std::string_view s, long long& out) {
    s = trim(s);
    // std::from_chars takes a minus sign but no plus, so a leading plus is dropped by hand.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

bool parseDouble(std::string_view s, double& out) {
    s = trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    // Accepts C-style literals: "1.5f" reads as 1.5.
    if (!s.empty() && (s.back() == 'f' || s.back() == 'F')) s.remove_suffix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also reads "nan", which the finite check turns away.
    return ec == std::errc() && p == s.data() + s.size() && !s.empty() && std::isfinite(out);
}

bool parseBool(std::string_view s, bool& out) {
    s = trim(s);
    if (s == "true" || s == "True" || s == "1") out = true;
    else if (s == "false" || s == "False" || s == "0") out = false;
    else return false;
    return true;
}

bool parseFloats(std::string_view s, float* out, int n) {
    s = trim(s);
    if (s.size() >= 2 && ((s.front() == '(' && s.back() == ')') || (s.front() == '[' && s.back() == ']')))
        s = s.substr(1, s.size() - 2);
    int i = 0;
    size_t start = 0;
    while (i < n) {
        size_t comma = s.find(',', start);
        std::string_view item = s.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        double d;
        // An empty item fails here, so "1,,3" is refused.
        if (!parseDouble(item, d)) return false;
        out[i++] = static_cast<float>(d);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
        // A comma after the nth item lands here: "1,2,3" with n = 2 fails at the second comma.
        if (i == n) return false;  // more items than wanted
    }
    return i == n;
}

std::string describe(const Object* o) {
    if (!o) return "none";
    if (auto* go = dynamic_cast<const GameObject*>(o)) return go->name();
    if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject().name() + " (" + c->classInfo().name() + ")";
    return "object";
}

std::string path(const Object* o) {
    const GameObject* g = dynamic_cast<const GameObject*>(o);
    if (!g)
        if (auto* c = dynamic_cast<const Component*>(o)) g = &c->gameObject();
    if (!g) return "none";
    std::string out;
    // Climbs from the object to its root, putting each name in front of what is built so far.
    for (const Transform* t = &g->transform(); t; t = t->parent()) out = "/" + t->gameObject().name() + out;
    return out;
}

}  // namespace engine::text
