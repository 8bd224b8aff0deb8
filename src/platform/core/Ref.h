#pragma once
// A reference that reads as empty once its target is destroyed. Components
// keep these instead of pointers; the static registrations of the game
// (`Obj`, `instance` …) are Refs too.

#include <type_traits>

#include "platform/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
    Ref(T& target) : handle_(static_cast<const Object&>(target).handle()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        // The handle was taken from a T, and a reused slot has a new
        // generation, so a resolved object is always that same T.
        return static_cast<T*>(Object::resolve(handle_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }

    Handle handle() const { return handle_; }
    // Only for remapping references when a tree is cloned.
    static Ref fromHandle(Handle h) {
        Ref r;
        r.handle_ = h;
        return r;
    }
    void reset() { handle_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    Handle handle_;
};

// A Ref<Base> to the derived type, empty when the target is not a U.
template <class U, class T>
Ref<U> refCast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace engine
