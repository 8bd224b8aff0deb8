#include "support/CloneAudit.h"

#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/AllocationCount.h"

namespace {

// The fill costs nothing while no PatternedAllocations lives: the hook is
// only installed by one.
int g_patternDepth = 0;
constexpr unsigned char kPattern = 0xA5;

// The whole usable block: a copy's size is read the same way.
void fill(void* block, std::size_t usableBytes) { std::memset(block, kPattern, usableBytes); }

}  // namespace

namespace testsupport {

PatternedAllocations::PatternedAllocations() {
    if (g_patternDepth++ == 0) setAllocationHook(fill);
}
PatternedAllocations::~PatternedAllocations() {
    if (--g_patternDepth == 0) setAllocationHook(nullptr);
}

namespace {

// Where a class's own data starts: a derived member may sit in the engine
// base's tail padding, so this is the base's data size, not its sizeof.
struct TailProbe : engine::Component {
    char first;
};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr size_t kOwnDataStart = offsetof(TailProbe, first);
#pragma GCC diagnostic pop

struct Bytes {
    std::vector<unsigned char> bytes;
    std::vector<bool> covered;  // by the engine base or a table field
};

Bytes snapshot(const engine::Component& c, size_t size) {
    const auto* base = static_cast<const unsigned char*>(dynamic_cast<const void*>(&c));
    Bytes out{std::vector<unsigned char>(base, base + size), std::vector<bool>(size, false)};
    // Pointers into the object itself become offsets.
    const auto lo = reinterpret_cast<std::uintptr_t>(base);
    for (size_t at = 0; at + sizeof(std::uintptr_t) <= size; at += alignof(std::uintptr_t)) {
        std::uintptr_t word;
        std::memcpy(&word, base + at, sizeof word);
        if (word >= lo && word < lo + size) {
            word -= lo;
            std::memcpy(out.bytes.data() + at, &word, sizeof word);
        }
    }
    for (size_t i = 0; i < std::min(kOwnDataStart, size); ++i) out.covered[i] = true;
    for (const engine::FieldInfo* f : c.classInfo().allFields()) {
        auto [where, length] = f->storage(c);
        const size_t offset = size_t(static_cast<const unsigned char*>(where) - base);
        for (size_t i = offset; i < offset + length && i < size; ++i) out.covered[i] = true;
    }
    return out;
}

std::string pathOf(const engine::GameObject& o) {
    std::string path;
    for (const engine::Transform* t = &o.transform(); t; t = t->parent()) path = "/" + t->gameObject().name() + path;
    return path;
}

// The table field that ends last at or before `offset`, for the report.
std::string fieldBefore(const engine::Component& c, size_t offset) {
    const auto* base = static_cast<const unsigned char*>(dynamic_cast<const void*>(&c));
    std::string name;
    size_t bestEnd = 0;
    for (const engine::FieldInfo* f : c.classInfo().allFields()) {
        auto [where, length] = f->storage(c);
        const size_t end = size_t(static_cast<const unsigned char*>(where) - base) + length;
        if (end <= offset && end >= bestEnd) {
            bestEnd = end;
            name = f->name;
        }
    }
    return name.empty() ? "before every table field" : "after field " + name;
}

void compareComponents(const engine::Component& a, const engine::Component& b, const std::string& where,
                       std::vector<std::string>& out) {
    const size_t size = std::min(malloc_usable_size(const_cast<void*>(dynamic_cast<const void*>(&a))),
                                 malloc_usable_size(const_cast<void*>(dynamic_cast<const void*>(&b))));
    Bytes x = snapshot(a, size);
    const Bytes y = snapshot(b, size);
    // Bytes that differ between two objects fresh from the constructor (a
    // container that allocates when made) say nothing about what was copied.
    if (a.classInfo().canCreate()) {
        const std::unique_ptr<engine::Component> one = a.classInfo().create(), two = a.classInfo().create();
        const Bytes f1 = snapshot(*one, size), f2 = snapshot(*two, size);
        // Whole words: two heap addresses share their high bytes.
        constexpr size_t kWord = sizeof(std::uintptr_t);
        for (size_t i = 0; i < size; ++i)
            if (f1.bytes[i] != f2.bytes[i])
                for (size_t j = i / kWord * kWord; j < std::min(size, i / kWord * kWord + kWord); ++j) x.covered[j] = true;
    }
    // One line per stretch between table fields, from its first differing
    // byte to its last.
    for (size_t gap = 0; gap < size;) {
        if (x.covered[gap]) {
            ++gap;
            continue;
        }
        size_t gapEnd = gap;
        while (gapEnd < size && !x.covered[gapEnd]) ++gapEnd;
        size_t first = gapEnd, last = gap;
        for (size_t i = gap; i < gapEnd; ++i)
            if (x.bytes[i] != y.bytes[i]) {
                first = std::min(first, i);
                last = i;
            }
        if (first < gapEnd)
            out.push_back(fmt::format("{} ({}): {} byte(s) at offset {}, {}, differ in the copy; no table field copies them",
                                      where, a.classInfo().name(), last - first + 1, first, fieldBefore(a, first)));
        gap = gapEnd;
    }
}

void compareTrees(const engine::GameObject& a, const engine::GameObject& b, std::vector<std::string>& out) {
    const std::string where = pathOf(a);
    if (a.components().size() != b.components().size() || a.transform().childCount() != b.transform().childCount()) {
        out.push_back(where + ": the copy has another shape");
        return;
    }
    for (size_t i = 0; i < a.components().size(); ++i) {
        const engine::Component& ca = *a.components()[i];
        const engine::Component& cb = *b.components()[i];
        if (&ca.classInfo() != &cb.classInfo()) {
            out.push_back(fmt::format("{}: component {} is a {} in the copy", where, ca.classInfo().name(), cb.classInfo().name()));
            continue;
        }
        compareComponents(ca, cb, where, out);
    }
    for (int i = 0; i < a.transform().childCount(); ++i)
        compareTrees(a.transform().child(i)->gameObject(), b.transform().child(i)->gameObject(), out);
}

}  // namespace

std::vector<std::string> lostInClone(const engine::GameObject& original, const engine::GameObject& copy) {
    std::vector<std::string> out;
    compareTrees(original, copy, out);
    return out;
}

}  // namespace testsupport
