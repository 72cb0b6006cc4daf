/*
 * Starts coroutines, parks each at its wait and resumes it from one of two passes per frame. A
 * co_await on a wait type records in the chain's Task what is waited for and which innermost frame
 * to resume; RunPhase tests that record and Resume re-enters the frame. Routines that await one
 * another share a single Task, handed down at the co_await, and control returns to the outer frame
 * when the inner one finishes. Finishing and stopping only mark a Task dead; Collect frees it once
 * no scheduler call is left on the stack.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/Dispatch.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace routine_detail {

// None stands for no wait recorded. Resume sets it before running a frame, so finding it
// afterwards means that none of the wait types below took the suspension.
enum class Wait { None, Seconds, Realtime, Frame, EndOfFrame, Until };

// One started routine: the outermost coroutine frame and what its innermost frame waits for.
struct Task {
    std::uint64_t id = 0;
    // Only compared in StopAll and Count, never dereferenced, so the owner may be gone already.
    const void* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // the frame to resume: the innermost awaiting one
    Wait wait = Wait::None;
    double until = 0;              // Seconds: game time; Realtime: real time
    long frame = 0;                // Frame: the frame in which it began to wait
    std::function<bool()> condition;
    bool running = false;
    bool dead = false;  // finished, stopped or abandoned; freed by Collect

    Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    // Only the root is destroyed here. leaf is not owned: an inner frame belongs to its Routine
    // object, which usually lives in the frame awaiting it and goes down with that.
    ~Task() {
        if (root) root.destroy();
    }
};

}  // namespace routine_detail

using routine_detail::Task;
using routine_detail::Wait;

namespace {

// Frame steps are floats summed in double: 60 steps of 1/60 s must make one second.
constexpr double kTimeEpsilon = 1e-6;

// Null when the chain was never given to Start; the wait types then record nothing.
Task* TaskOf(Routine::Handle waiting, const char* what) {
    Task* task = waiting.promise().task;
    if (!task) Log::Error(std::string("Routine ") + what + ": awaited outside a started routine");
    return task;
}

}  // namespace

// Routine --------------------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
    // Without this test a self-move would destroy the frame and then lose the handle.
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// The finished frame stays suspended here, so done() and the stored exception can still be read.
// With no awaiting routine, the no-op handle returns control to the resume() call in Resume.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    std::coroutine_handle<> next = finished.promise().continuation;
    if (next) return next;
    return std::noop_coroutine();
}

// Both links must be set before the inner frame runs: its first wait looks up the task, and its
// end looks up the continuation. Returning the handle switches to the inner frame without nesting
// another resume().
std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle outer) noexcept {
    inner.promise().continuation = outer;
    inner.promise().task = outer.promise().task;
    return inner;
}

void Routine::Awaiter::await_resume() const {
    if (inner && inner.promise().exception) std::rethrow_exception(inner.promise().exception);
}

// Waits ----------------------------------------------------------------------------------------

void WaitForSeconds::await_suspend(Routine::Handle waiting) const {
    if (Task* task = TaskOf(waiting, "WaitForSeconds")) {
        task->wait = Wait::Seconds;
        // The deadline is fixed here: a wait of 0.5 begun at time 2.0 is over in the first pass at
        // 2.5 or later, less the epsilon.
        task->until = Time::time() + seconds;
        task->leaf = waiting;
    }
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle waiting) const {
    if (Task* task = TaskOf(waiting, "WaitForSecondsRealtime")) {
        task->wait = Wait::Realtime;
        task->until = Time::realtimeSinceStartup() + seconds;
        task->leaf = waiting;
    }
}

void NextFrame::await_suspend(Routine::Handle waiting) const {
    if (Task* task = TaskOf(waiting, "NextFrame")) {
        task->wait = Wait::Frame;
        // The wait ends when the frame count differs from this one, so a Tick later in the same
        // frame leaves the routine waiting.
        task->frame = Time::frameCount();
        task->leaf = waiting;
    }
}

void EndOfFrame::await_suspend(Routine::Handle waiting) const {
    if (Task* task = TaskOf(waiting, "EndOfFrame")) {
        task->wait = Wait::EndOfFrame;
        task->leaf = waiting;
    }
}

void WaitUntil::await_suspend(Routine::Handle waiting) {
    if (Task* task = TaskOf(waiting, "WaitUntil")) {
        task->wait = Wait::Until;
        // Moved into the task and not tested yet; the first test comes in a later frame pass, even
        // if the condition already holds.
        task->condition = std::move(condition);
        task->leaf = waiting;
    }
}

// Scheduler ------------------------------------------------------------------------------------

RoutineScheduler& RoutineScheduler::Instance() {
    static RoutineScheduler scheduler;
    return scheduler;
}

// Clearing here, while the members still exist, lets destructors of routine locals call Stop
// without touching a destroyed list.
RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine) {
    if (!routine.valid() || routine.done()) {
        Log::Warning("RoutineScheduler Start: no routine to run");
        return {};
    }
    auto task = std::make_unique<Task>();
    task->id = nextId_++;
    task->owner = owner;
    task->root = routine.Release();
    task->leaf = task->root;
    // Must precede the first Resume, since the first co_await reads the task from the promise.
    task->root.promise().task = task.get();
    Task& started = *task;
    tasks_.push_back(std::move(task));
    // Copied out now because Collect may free the task when the routine ends without waiting. The
    // caller then holds a handle for which IsRunning is false.
    const RoutineHandle handle{started.id};
    Resume(started);
    Collect();
    return handle;
}

void RoutineScheduler::Resume(Task& task) {
    ++depth_;
    task.running = true;
    // Wait and leaf are cleared before resuming, because the next co_await fills them in again
    // while resume() runs.
    task.wait = Wait::None;
    std::coroutine_handle<> leaf = task.leaf;
    task.leaf = nullptr;
    if (leaf) leaf.resume();
    task.running = false;
    if (task.root.done()) {
        // An exception that left the outermost routine was stored in its promise. It is thrown
        // again inside SafeInvoke so that it stops there and the other routines go on.
        if (std::exception_ptr error = task.root.promise().exception)
            SafeInvoke("Routine", [&] { std::rethrow_exception(error); });
        task.dead = true;
    } else if (task.wait == Wait::None && !task.dead) {
        // Without a recorded wait no later pass could pick this routine up, so it is ended. One
        // stopped during its own run is already dead and is not reported.
        Log::Error("Routine: suspended on something the scheduler cannot resume; stopped");
        task.dead = true;
    }
    --depth_;
}

void RoutineScheduler::Tick() { RunPhase(Phase::Frame); }

void RoutineScheduler::TickEndOfFrame() { RunPhase(Phase::EndOfFrame); }

void RoutineScheduler::RunPhase(Phase phase) {
    if (inPhase_) {
        Log::Error("RoutineScheduler: a routine step was started from inside one; ignored");
        return;
    }
    inPhase_ = true;
    // Keeps Collect from freeing tasks or shifting the list while the loop indexes it.
    ++depth_;
    // The clocks are read once, so every routine in this pass is judged by the same moment.
    const double now = Time::time();
    const double real = Time::realtimeSinceStartup();
    const long frame = Time::frameCount();
    // Routines started during this pass sit past `count` and wait for the next one. The vector
    // may grow meanwhile, so index it afresh; tasks are only freed by Collect, outside the pass.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Task& task = *tasks_[i];
        // A running task can turn up here when a routine, resumed by Start outside a pass, calls
        // Tick itself; its frame is on the stack and must not be resumed again.
        if (task.dead || task.running) continue;
        bool ready = false;
        switch (task.wait) {
            case Wait::Seconds: ready = phase == Phase::Frame && now >= task.until - kTimeEpsilon; break;
            case Wait::Realtime: ready = phase == Phase::Frame && real >= task.until - kTimeEpsilon; break;
            case Wait::Frame: ready = phase == Phase::Frame && frame != task.frame; break;
            case Wait::EndOfFrame: ready = phase == Phase::EndOfFrame; break;
            case Wait::Until:
                if (phase != Phase::Frame) break;
                if (!SafeInvoke("Routine WaitUntil", [&] { ready = task.condition(); })) task.dead = true;
                // Dropped before Resume, as the routine may store a new condition while it runs,
                // and clearing later would erase that one.
                if (ready) task.condition = nullptr;
                break;
            case Wait::None: break;
        }
        // Dead is tested again because a condition may have stopped its own routine.
        if (ready && !task.dead) Resume(task);
    }
    --depth_;
    inPhase_ = false;
    Collect();
}

// Also finds dead tasks that Collect has not freed yet, so IsRunning checks the flag as well.
Task* RoutineScheduler::Find(RoutineHandle handle) const {
    if (!handle) return nullptr;
    for (const auto& task : tasks_)
        if (task->id == handle.id) return task.get();
    return nullptr;
}

// Only marks the task; a handle that is empty or whose routine has ended changes nothing. Called
// from inside a routine, the freeing waits for the outermost scheduler call to end.
void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Task* task = Find(handle)) task->dead = true;
    Collect();
}

void RoutineScheduler::StopAll(const void* owner) {
    for (const auto& task : tasks_)
        if (task->owner == owner) task->dead = true;
    Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Task* task = Find(handle);
    return task && !task->dead;
}

int RoutineScheduler::Count() const {
    return static_cast<int>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->dead; }));
}

int RoutineScheduler::Count(const void* owner) const {
    return static_cast<int>(std::count_if(tasks_.begin(), tasks_.end(),
                                          [&](const auto& t) { return !t->dead && t->owner == owner; }));
}

void RoutineScheduler::Clear() {
    for (const auto& task : tasks_) task->dead = true;
    Collect();
}

void RoutineScheduler::Collect() {
    if (depth_ > 0) return;
    // Destroying a frame runs the destructors of its locals, which may start or stop routines:
    // keep the depth up meanwhile and go round until nothing dead is left.
    ++depth_;
    // A local's destructor may stop another routine; the nested Collect returns at once, and the
    // next round here frees that routine.
    while (true) {
        // Stable, so the remaining routines keep being resumed in the order they were started.
        auto firstDead = std::stable_partition(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->dead; });
        if (firstDead == tasks_.end()) break;
        // The dead tasks leave the list before their frames are destroyed, so destructors that
        // start or stop routines see a list without moved-out entries.
        std::vector<std::unique_ptr<Task>> gone(std::make_move_iterator(firstDead),
                                                std::make_move_iterator(tasks_.end()));
        tasks_.erase(firstDead, tasks_.end());
        gone.clear();
    }
    --depth_;
}

}  // namespace engine
