#include "platform/core/Object.h"

namespace engine {

Object::Object(Kind kind) : kind_(kind) {
    if (slots_.empty()) slots_.push_back(Slot{});  // slot 0: the null handle's
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    slots_[index].object = this;
    handle_ = Handle{index, slots_[index].generation};
}

Object::~Object() {
    Slot& s = slots_[handle_.index];
    s.object = nullptr;
    // Generation 0 is skipped so that a default handle never matches.
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(handle_.index);
}

}  // namespace engine
