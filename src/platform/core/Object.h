#pragma once
// Base of everything a reference can point at (scene objects and components).
// Each live object owns a slot in one process-wide table; a handle is the
// slot index plus the slot's generation, so a handle to a destroyed object is
// detected instead of dangling (slots are reused with a new generation).

#include <cstdint>
#include <functional>

namespace engine {

using SceneId = int;

struct Handle {
    uint32_t index = 0;  // 0 is never a live slot
    uint32_t generation = 0;

    bool isNull() const { return index == 0; }
    friend bool operator==(const Handle&, const Handle&) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }

    // The live object behind a handle, or null once it is gone.
    static Object* resolve(Handle h);

private:
    Handle handle_;
};

}  // namespace engine

template <>
struct std::hash<engine::Handle> {
    size_t operator()(const engine::Handle& h) const noexcept {
        return std::hash<uint64_t>()((uint64_t(h.generation) << 32) | h.index);
    }
};
