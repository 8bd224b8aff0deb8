#pragma once
// Delayed calls by name on the scaled clock ("ShowTargetPage" after 0.5 s),
// once or repeating. They survive deactivation and die with the component.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class DelayedCalls {
public:
    void add(Handle component, std::string_view operation, double due, double interval);
    void cancel(Handle component);
    void cancel(Handle component, std::string_view operation);
    bool pending(Handle component) const;
    bool pending(Handle component, std::string_view operation) const;
    size_t size() const { return entries_.size(); }

    // Fires every call due at `now` in due order. A repeating call fires at
    // most once per frame, so a long frame cannot spin on it.
    void run(double now);
    void clear() { entries_.clear(); }

private:
    struct Entry {
        Handle component;
        std::string operation;
        double due;
        double interval;  // < 0: once
        uint64_t order;
        bool done = false;
    };
    std::vector<Entry> entries_;
    uint64_t nextOrder_ = 0;
    bool running_ = false;
};

}  // namespace engine
