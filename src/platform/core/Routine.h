#pragma once
// Resumable routines: C++20 coroutines owned by a component and resumed by
// the world's frame loop. A routine body is an ordinary member function
// returning Routine that awaits one of the waits below:
//
//   engine::Routine Door::Open() {
//       co_await engine::WaitSeconds(2);      // scaled clock
//       co_await engine::NextFrame();
//       co_await Slide();                     // another routine, to its end
//   }
//   startRoutine(Open());
//
// A routine runs at once up to its first wait. It is stopped when its object
// is deactivated or destroyed, or by handle, name or stopAllRoutines().

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

enum class WaitKind : uint8_t { None, NextFrame, ScaledSeconds, UnscaledSeconds, PhysicsStep, Condition, Child };

struct RoutineHandle {
    uint64_t id = 0;
    bool isNull() const { return id == 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;
        std::function<bool()> condition;
        uint64_t child = 0;
        uint64_t id = 0;            // set when the scheduler takes it
        long long suspendFrame = 0;  // frame count when it last suspended
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using handle_type = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(handle_type h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();  // never started
    }

    bool valid() const { return bool(h_); }
    handle_type release() { return std::exchange(h_, {}); }

    // Awaiting a Routine starts it on the awaiting routine's owner and
    // resumes the awaiting one when it ends.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(handle_type awaiting);
    void await_resume() const noexcept {}

private:
    handle_type h_;
};

// Waits on the scaled clock; stands still at time scale 0.
struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const;
    void await_resume() const noexcept {}
};

// Waits on the unscaled clock; goes on while the game is paused.
struct WaitRealSeconds {
    double seconds;
    explicit WaitRealSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const;
    void await_resume() const noexcept {}
};

// Resumes after the next physics step's callbacks.
struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const;
    void await_resume() const noexcept {}
};

// Checked once a frame, from the next frame on.
//
// The condition must own nothing: GCC 12 destroys a lambda written inside a
// co_await twice when the routine is stopped while it waits, so a captured
// shared_ptr or string would be released twice. Capture `this`, references
// or plain values; keep anything owned in a named local of the routine.
struct WaitUntil {
    std::function<bool()> condition;
    template <class F>
    explicit WaitUntil(F c) : condition(std::move(c)) {
        static_assert(std::is_trivially_destructible_v<F>,
                      "WaitUntil: capture this, references or plain values only (see the comment above)");
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h);
    void await_resume() const noexcept {}
};

// Waits for a routine that is already running (started elsewhere).
struct WaitRoutine {
    RoutineHandle routine;
    explicit WaitRoutine(RoutineHandle r) : routine(r) {}
    bool await_ready() const noexcept;
    void await_suspend(Routine::handle_type h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
