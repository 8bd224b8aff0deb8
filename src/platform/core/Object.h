#pragma once
// Base of everything a reference can point at (scene objects and components).
// Each live object owns a slot in one process-wide table; a handle is the
// slot index plus the slot's generation, so a handle to a destroyed object is
// detected instead of dangling (slots are reused with a new generation).

#include <cstdint>
#include <functional>
#include <vector>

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
    // Only scene objects and components are objects; knowing which without
    // a dynamic_cast keeps handle lookups cheap.
    enum class Kind : uint8_t { GameObject, Component };

    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    Kind kind() const { return kind_; }
    bool isGameObject() const { return kind_ == Kind::GameObject; }
    bool isComponent() const { return kind_ == Kind::Component; }

    // The live object behind a handle, or null once it is gone. Every
    // reference read goes through here, so it stays inline: slot 0 never
    // holds an object, so the null handle resolves to null.
    static Object* resolve(Handle h) {
        if (h.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.object : nullptr;
    }

protected:
    explicit Object(Kind kind);

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // Constant-initialised (empty), so it is there before any object of
    // static storage is made and still there after the last one is gone.
    static inline std::vector<Slot> slots_;
    static inline std::vector<uint32_t> free_;

    Handle handle_;
    Kind kind_;
};

}  // namespace engine

template <>
struct std::hash<engine::Handle> {
    size_t operator()(const engine::Handle& h) const noexcept {
        return std::hash<uint64_t>()((uint64_t(h.generation) << 32) | h.index);
    }
};
