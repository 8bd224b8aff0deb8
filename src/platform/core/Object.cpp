#include "platform/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: the null handle
    std::vector<uint32_t> free;
};

SlotTable& table() {
    static SlotTable t;
    return t;
}

}  // namespace

Object::Object(Kind kind) : kind_(kind) {
    SlotTable& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = this;
    handle_ = Handle{index, t.slots[index].generation};
}

Object::~Object() {
    SlotTable& t = table();
    Slot& s = t.slots[handle_.index];
    s.object = nullptr;
    // Generation 0 is skipped so that a default handle never matches.
    if (++s.generation == 0) s.generation = 1;
    t.free.push_back(handle_.index);
}

Object* Object::resolve(Handle h) {
    if (h.index == 0) return nullptr;
    const SlotTable& t = table();
    if (h.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.index];
    return s.generation == h.generation ? s.object : nullptr;
}

}  // namespace engine
