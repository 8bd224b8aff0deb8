#pragma once
// Runs the routines of every component. Each routine is a record owning its
// coroutine frame; the frame loop resumes the ones whose wait is over.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    ~RoutineScheduler();

    RoutineHandle start(Component& owner, Routine routine, std::string_view name);
    // For `co_await routine`: started on the awaiting routine's owner. Returns
    // false when the child ended at once (the parent then goes on).
    bool startChild(uint64_t parentId, Routine routine);
    void stop(RoutineHandle handle);
    void stop(Handle owner, std::string_view name);
    void stopAll(Handle owner);
    bool running(RoutineHandle handle) const;
    size_t size() const;

    void resumeFrame(long long frame, double time, double unscaledTime);
    void resumePhysicsStep();
    void clear();

private:
    struct Record {
        uint64_t id = 0;
        Handle owner;
        std::string name;
        Routine::handle_type coroutine;
        uint64_t parent = 0;  // a routine waiting for this one to end
        bool running = false;
        bool stopped = false;
        bool dead = false;
    };

    Record* find(uint64_t id) const;
    void resume(Record& r);
    void finish(Record& r);
    void compact();

    std::vector<std::unique_ptr<Record>> records_;
    uint64_t nextId_ = 1;
    int passDepth_ = 0;
};

}  // namespace engine
