#pragma once
// What a button click, a slider move or a drop-down choice calls: functions
// added at run time, and calls wired by content ("this object, that operation
// by name"). Only the wired calls belong to a scene: a copy made from a
// template takes those and none of the run-time functions, so a listener
// added to the original never fires for its clones.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/FieldTraits.h"
#include "platform/core/Ref.h"
#include "platform/core/Value.h"

namespace engine {

// A call wired by content. The target is a component (its named operation
// runs) or a scene object (the operation goes to it as a message, and
// "SetActive" shows or hides it, as close buttons need).
struct PersistentCall {
    Ref<Object> target;
    std::string operation;
    Value argument;
    // Value events (slider, drop-down, scroll bar) pass their new value
    // instead of `argument`.
    bool passEventValue = false;

    void invoke(const Value& eventValue) const;
    std::string describe() const;
};

template <class... A>
class UiEvent {
    static_assert(sizeof...(A) <= 1, "UI events carry at most one value");

public:
    using Listener = std::function<void(A...)>;

    UiEvent() = default;
    UiEvent(const UiEvent& other) : persistent(other.persistent) {}
    UiEvent& operator=(const UiEvent& other) {
        persistent = other.persistent;
        return *this;
    }

    // The id removes it again. The same function added twice runs twice.
    int addListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    bool removeListener(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return true;
            }
        return false;
    }
    // Run-time listeners only; the wired calls stay.
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void addPersistent(Ref<Object> target, std::string operation, Value argument = {}) {
        persistent.push_back({target, std::move(operation), std::move(argument), false});
    }
    void addPersistentWithValue(Ref<Object> target, std::string operation) {
        persistent.push_back({target, std::move(operation), {}, true});
    }

    // Wired calls first, in order, then the run-time listeners. A listener
    // that adds or removes listeners changes the next invoke, not this one;
    // one that throws writes an error line and the others still run.
    void invoke(A... args) const {
        Value eventValue;
        if constexpr (sizeof...(A) == 1) eventValue = Value(args...);
        std::vector<PersistentCall> calls = persistent;
        for (const PersistentCall& c : calls) c.invoke(eventValue);
        auto copy = listeners_;
        for (auto& [id, f] : copy) {
            try {
                f(args...);
            } catch (const std::exception& e) {
                reportListenerFailure(e.what());
            } catch (...) {
                reportListenerFailure("unknown exception");
            }
        }
    }

    std::vector<PersistentCall> persistent;

private:
    static void reportListenerFailure(const char* message);

    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

namespace detail {
void reportUiListenerFailure(const char* message);
}

template <class... A>
void UiEvent<A...>::reportListenerFailure(const char* message) {
    detail::reportUiListenerFailure(message);
}

// Wired calls are cloned with their targets re-pointed into the copy; they
// read as text for the automation driver but are wired by content only.
template <class... A>
struct FieldTraits<UiEvent<A...>> {
    static constexpr const char* typeName = "event";
    static std::string toText(const UiEvent<A...>& e) {
        std::string out = "[";
        for (size_t i = 0; i < e.persistent.size(); ++i) out += (i ? ", " : "") + e.persistent[i].describe();
        return out + "]";
    }
    static bool fromText(std::string_view, UiEvent<A...>&) { return false; }
    static void remap(UiEvent<A...>& e, const RefRemap& map) {
        for (PersistentCall& c : e.persistent) FieldTraits<Ref<Object>>::remap(c.target, map);
    }
};

}  // namespace engine
