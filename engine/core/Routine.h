#pragma once
// Routines: work that spans frames, written as C++20 coroutines and driven by the
// RoutineScheduler once per frame (after update) and once at the end of the frame.
//
//   Routine Blink(Sprite* sprite) {
//       while (true) {
//           sprite->Toggle();
//           co_await WaitForSeconds(0.5f);
//       }
//   }
//   StartRoutine(Blink(sprite));   // from a Component: stopped with it
//
// A routine may co_await another Routine: the inner one runs at once, and the outer one goes on
// when the inner one has finished (an exception from the inner one comes out of the co_await).
// A Routine does nothing until it is started or awaited; dropping it unstarted frees it.
// Coroutine lambdas must not capture: the lambda object is gone once it has returned the
// Routine. Pass what the routine needs as parameters; they are copied into its frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace routine_detail {
struct Task;
}

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        routine_detail::Task* task = nullptr;   // the scheduled chain this frame runs in
        std::coroutine_handle<> continuation;   // the routine awaiting this one
        std::exception_ptr exception;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    // Awaiting a routine from another one runs it to completion as part of the caller.
    struct Awaiter {
        Handle inner;
        bool await_ready() const noexcept { return !inner || inner.done(); }
        std::coroutine_handle<> await_suspend(Handle outer) noexcept;
        void await_resume() const;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Awaiter operator co_await() const noexcept { return Awaiter{handle_}; }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    Handle handle_;
};

// Waits. Each suspends the routine at least until the next routine step.

// Game time: follows the time scale (Time::time()).
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}
};

// Real time since start-up: unaffected by the time scale.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}
};

// Resumes at the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}
};

// Resumes at the end-of-frame step of this frame (after late update), or of the next frame
// when this frame's has passed.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}
};

// Resumes at the first routine step at which the condition holds. A condition that throws
// abandons the routine.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting);
    void await_resume() const noexcept {}
};

// Names a started routine; stays safe to use after the routine has ended.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Runs every started routine. One per process.
//  - Start runs the routine at once up to its first wait.
//  - Tick (once per frame, after update) resumes every routine whose wait is over: seconds by
//    Time::time() or Time::realtimeSinceStartup(), frames by Time::frameCount(). A routine
//    started during Tick takes its first turn in the next frame's Tick.
//  - TickEndOfFrame (after late update) resumes those waiting on EndOfFrame.
//  - Starting and stopping are safe at any time, also from inside a routine. A routine that is
//    stopped while it runs (by itself, say) goes on to its next wait and is then destroyed.
//  - An exception escaping a routine is logged and that routine abandoned; the others go on.
class RoutineScheduler {
public:
    static RoutineScheduler& Instance();

    RoutineHandle Start(const void* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const void* owner);
    bool IsRunning(RoutineHandle handle) const;

    void Tick();
    void TickEndOfFrame();

    // Routines started and not yet finished or stopped.
    int Count() const;
    int Count(const void* owner) const;
    // Stops everything (tests, engine reset).
    void Clear();

private:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    enum class Phase { Frame, EndOfFrame };
    void RunPhase(Phase phase);
    void Resume(routine_detail::Task& task);
    routine_detail::Task* Find(RoutineHandle handle) const;
    void Collect();

    std::vector<std::unique_ptr<routine_detail::Task>> tasks_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;  // scheduler calls on the stack; finished routines are freed at depth 0
    bool inPhase_ = false;
};

}  // namespace engine
