/*
 * Drives the coroutine scheduler one simulated frame at a time and checks on which frame each wait
 * resumes, who owns a routine and when its coroutine frame is freed. The fixture advances the
 * clock by hand, runs an optional update hook, then the scheduler's routine step and its
 * end-of-frame step, so results don't depend on wall time. The small coroutines between the tests
 * report through pointers to locals of the test that starts them, so those locals must outlive the
 * routine. Scheduler, clock and log are shared by the whole process, and the fixture therefore
 * resets them around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

RoutineScheduler& Sched() { return RoutineScheduler::Instance(); }

// Counts destroyed routine frames (a local of the routine), so a leak or a double free shows.
struct FrameGuard {
    // Not owned. The counter has to outlive the coroutine frame, because the destructor writes
    // through this pointer whenever the scheduler frees that frame.
    int* destroyed;
    explicit FrameGuard(int* counter) : destroyed(counter) {}
    // A copy would add a second increment for the same frame and make the destroyed counts
    // meaningless.
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
    ~FrameGuard() { ++*destroyed; }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Sched().Clear();
        Log::SetEcho(false);
        // The callback captures the fixture, so the handle is kept and the subscription is ended
        // in TearDown before the fixture goes away. Info messages are dropped, which leaves only
        // the messages that Logged() should find.
        logHandle_ = Log::Subscribe([this](LogLevel level, const std::string& message) {
            if (level != LogLevel::Info) logs.push_back(message);
        });
    }
    void TearDown() override {
        // By now the locals of the test body are gone. A test whose live routines hold a
        // FrameGuard on such a local must call Clear itself, or the guard's destructor would write
        // to a dead counter here.
        Sched().Clear();
        Log::Unsubscribe(logHandle_);
        Log::SetEcho(true);
        Time::Reset();
    }

    // One frame as the frame loop runs it: clock, update, routines, (late update), end of frame.
    void Frame(float unscaled = kStep, double real = 1.0 / 60.0) {
        // Time moves first, so the update hook and both scheduler steps see the same new frame
        // count.
        Time::Advance(unscaled, real);
        // The hook is empty unless a test sets it, and calling an empty std::function throws.
        if (onUpdate) onUpdate();
        Sched().Tick();
        Sched().TickEndOfFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    bool Logged(const std::string& part) const {
        return std::any_of(logs.begin(), logs.end(), [&](const std::string& m) { return m.find(part) != std::string::npos; });
    }

    std::function<void()> onUpdate;
    std::vector<std::string> logs;
    int logHandle_ = 0;
};

// Stores the frame count at the moment of resumption. Callers preset the target to -1, so a
// negative value means the wait is still running.
Routine WaitGame(float seconds, long* resumedAt) {
    co_await WaitForSeconds(seconds);
    *resumedAt = Time::frameCount();
}

Routine WaitReal(float seconds, long* resumedAt) {
    co_await WaitForSecondsRealtime(seconds);
    *resumedAt = Time::frameCount();
}

TEST_F(RoutineTest, WaitsResumeOnTheFirstTickWhereTheirClockHasRunTheTime) {
    struct Case {
        float scale;
        bool realtime;
        float seconds;
        long frame;
    };
    // The expected frame is seconds * 60 / scale rounded up, and realtime waits ignore the scale.
    // For 0.25 s at scale 2 that is 7.5, so the wait ends on frame 8; a realtime wait of 1 s at
    // scale 0 still takes 60.
    const Case cases[] = {
        {1.0f, false, 1.0f, 60}, {2.0f, false, 1.0f, 30}, {0.5f, false, 1.0f, 120}, {1.0f, true, 1.0f, 60},
        {2.0f, true, 1.0f, 60},  {0.0f, true, 1.0f, 60},  {1.0f, false, 0.5f, 30},  {2.0f, false, 0.25f, 8},
    };
    for (const Case& c : cases) {
        // The expected values are absolute frame counts, so the clock has to start again for each
        // case.
        Time::Reset();
        Time::setTimeScale(c.scale);
        long resumedAt = -1;
        RoutineHandle h =
            Sched().Start(this, c.realtime ? WaitReal(c.seconds, &resumedAt) : WaitGame(c.seconds, &resumedAt));
        EXPECT_TRUE(Sched().IsRunning(h));
        // The cap stops a wait that never ends from hanging the test; the longest case needs 120
        // frames.
        for (int i = 0; i < 400 && resumedAt < 0; ++i) Frame();
        EXPECT_EQ(resumedAt, c.frame) << "scale " << c.scale << (c.realtime ? " real " : " game ") << c.seconds;
        EXPECT_FALSE(Sched().IsRunning(h));
    }
}

TEST_F(RoutineTest, RoundingOfTheFrameStepsDoesNotCostAFrame) {
    // Three steps of 0.1 fall a hair short of 0.3f in both clocks; the wait still ends on the third.
    long game = -1, real = -1;
    Sched().Start(this, WaitGame(0.3f, &game));
    Sched().Start(this, WaitReal(0.3f, &real));
    for (int i = 0; i < 10 && (game < 0 || real < 0); ++i) Frame(0.1f, 0.1);
    EXPECT_EQ(game, 3);
    EXPECT_EQ(real, 3);
}

// The first 30 frames use up 0.5 s. The other 0.5 s passes at 2/60 s a frame, which takes 15
// frames, so the wait ends on frame 45. A deadline worked out in frames when the wait began would
// give 60.
TEST_F(RoutineTest, GameTimeWaitFollowsAChangeOfTimeScaleMidWay) {
    long resumedAt = -1;
    Sched().Start(this, WaitGame(1.0f, &resumedAt));
    Frames(30);  // half a second at scale 1
    Time::setTimeScale(2);
    for (int i = 0; i < 100 && resumedAt < 0; ++i) Frame();
    EXPECT_EQ(resumedAt, 45);
}

Routine FrameSteps(std::vector<std::string>* log) {
    log->push_back("start@" + std::to_string(Time::frameCount()));
    co_await NextFrame();
    log->push_back("next@" + std::to_string(Time::frameCount()));
    // Awaited during the routine step, this resumes in the end-of-frame step of the same frame,
    // hence eof@2.
    co_await EndOfFrame();
    log->push_back("eof@" + std::to_string(Time::frameCount()));
    // Awaited during the end-of-frame step itself, so it must not resume in the pass that is
    // running; it comes back at the end of frame 3.
    co_await EndOfFrame();
    log->push_back("eof2@" + std::to_string(Time::frameCount()));
    // Frame 3 has already had its routine step, so the next one is in frame 4.
    co_await NextFrame();
    log->push_back("next2@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameResumeAtTheirSteps) {
    std::vector<std::string> log;
    onUpdate = [&] {
        if (Time::frameCount() == 1) Sched().Start(this, FrameSteps(&log));
    };
    Frames(5);
    // Started in the update of frame 1 it runs at once; NextFrame skips this frame's routine step.
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "next@2", "eof@2", "eof2@3", "next2@4"}));
}

Routine StartsThenWaits(std::vector<std::string>* log, const char* name) {
    log->push_back(std::string(name) + " ran");
    co_await WaitForSeconds(0);  // over at once, yet it waits for the next routine step
    log->push_back(std::string(name) + " resumed@" + std::to_string(Time::frameCount()));
}

Routine Spawner(std::vector<std::string>* log) {
    co_await NextFrame();
    log->push_back("spawner");
    // Starts a routine while the scheduler is inside Tick, so its list of routines grows during
    // the walk over it. The child runs up to its first wait before Start returns, which puts
    // "child ran" between the two spawner entries. It has no owner.
    Sched().Start(nullptr, StartsThenWaits(log, "child"));
    log->push_back("spawner after start");
}

TEST_F(RoutineTest, RoutineStartedDuringTickRunsAtOnceAndResumesNextFrame) {
    std::vector<std::string> log;
    Sched().Start(this, Spawner(&log));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"spawner", "child ran", "spawner after start"}));
    Frame();
    EXPECT_EQ(log.back(), "child resumed@2");
    EXPECT_EQ(Sched().Count(), 0);
}

// Counts once when started and once per frame after that. It never ends by itself, so its guard
// fires only when the scheduler destroys the suspended frame.
Routine Ticker(int* ticks, int* destroyed) {
    FrameGuard guard(destroyed);
    while (true) {
        ++*ticks;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, StopAllStopsOnlyThatOwnersRoutinesAndFreesTheirFrames) {
    int a = 0, b = 0, destroyed = 0;
    // Only the addresses of these two serve as owner keys; their values are not used.
    int ownerA = 0, ownerB = 0;
    Sched().Start(&ownerA, Ticker(&a, &destroyed));
    Sched().Start(&ownerA, Ticker(&a, &destroyed));
    Sched().Start(&ownerB, Ticker(&b, &destroyed));
    EXPECT_EQ(Sched().Count(&ownerA), 2);
    Frame();
    // Two tickers of ownerA, each counting once at Start and once in the frame. The single ticker
    // of ownerB reaches 4 as well, after 1 + 1 + 2 steps, since StopAll leaves it running.
    EXPECT_EQ(a, 4);
    Sched().StopAll(&ownerA);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(Sched().Count(), 1);
    Frames(2);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 4);
    Sched().Clear();
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(Sched().Count(), 0);
}

Routine StopsOwnerThenWaits(const void* owner, int* after, int* destroyed) {
    FrameGuard guard(destroyed);
    co_await NextFrame();
    // The coroutine frame that is executing can't be destroyed under its own feet, so the stop
    // takes effect when the body next suspends.
    Sched().StopAll(owner);  // itself and a sibling that is still to be resumed in this Tick
    ++*after;                // a routine stopped while it runs goes on to its next wait
    co_await NextFrame();
    ++*after;
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndItsOwnersOtherRoutinesDuringTick) {
    int after = 0, ticks = 0, destroyed = 0;
    int owner = 0, other = 0;
    // Has to be started first, so that it resumes ahead of its sibling and the sibling is stopped
    // before its turn in the same Tick.
    Sched().Start(&owner, StopsOwnerThenWaits(&owner, &after, &destroyed));
    Sched().Start(&owner, Ticker(&ticks, &destroyed));
    Sched().Start(&other, Ticker(&ticks, &destroyed));
    EXPECT_EQ(ticks, 2);
    Frame();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(ticks, 3);  // only the other owner's ticker went on
    EXPECT_EQ(destroyed, 2);
    Frame();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(Sched().Count(), 1);
    Sched().Clear();  // the guards point at this test's counters
    EXPECT_EQ(destroyed, 3);
}

// Takes a pointer to the handle because Start returns the handle only after the first part of the
// body has run. The handle is read after the first wait, when the caller has assigned it.
Routine StopsByHandle(const RoutineHandle* self, int* steps) {
    ++*steps;
    co_await NextFrame();
    ++*steps;
    Sched().Stop(*self);
    co_await NextFrame();
    ++*steps;
}

TEST_F(RoutineTest, StopByHandleFromInsideAndOnAnEndedRoutineIsSafe) {
    int steps = 0;
    RoutineHandle h;
    h = Sched().Start(this, StopsByHandle(&h, &steps));
    Frames(3);
    // One step at Start and one in the first frame. The stop then holds at the next wait, so the
    // third increment is not reached.
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(Sched().IsRunning(h));
    // A handle whose routine has ended and an empty handle must both be accepted without effect.
    Sched().Stop(h);
    Sched().Stop(RoutineHandle{});
    EXPECT_EQ(Sched().Count(), 0);
}

Routine ThrowsAfterAFrame(int* destroyed) {
    FrameGuard guard(destroyed);
    co_await NextFrame();
    throw std::runtime_error("routine broke");
}

TEST_F(RoutineTest, ExceptionIsLoggedAndOnlyThatRoutineIsAbandoned) {
    int destroyed = 0, ticks = 0;
    Sched().Start(this, ThrowsAfterAFrame(&destroyed));
    Sched().Start(this, Ticker(&ticks, &destroyed));
    Frame();
    EXPECT_TRUE(Logged("routine broke"));
    // Unwinding destroys the guard of the routine that threw. The ticker beside it keeps counting:
    // 1 at Start, 2 after this frame and 3 after the next.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Sched().Count(), 1);
    Frame();
    EXPECT_EQ(ticks, 3);
    Sched().Clear();
    EXPECT_EQ(destroyed, 2);
}

Routine ThrowsAtOnce(bool fail) {
    if (fail) throw std::runtime_error("broke before waiting");
    // The co_await makes this function a coroutine, so the throw happens when Start runs the body
    // and not in the call that creates the routine.
    co_await NextFrame();
}

TEST_F(RoutineTest, ExceptionBeforeTheFirstWaitIsLoggedByStart) {
    RoutineHandle h = Sched().Start(this, ThrowsAtOnce(true));
    EXPECT_TRUE(Logged("broke before waiting"));
    EXPECT_FALSE(Sched().IsRunning(h));
    EXPECT_EQ(Sched().Count(), 0);
}

Routine Inner(std::vector<std::string>* log, int frames, bool fail) {
    log->push_back("inner begin");
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    if (fail) throw std::runtime_error("inner failed");
    log->push_back("inner end");
}

Routine Outer(std::vector<std::string>* log, bool innerFails) {
    log->push_back("outer begin");
    try {
        // The awaited routine runs inline to its first wait, and the outer one stays suspended
        // until it ends. An exception from it is rethrown here, so the catch sees it and the
        // scheduler has nothing to log.
        co_await Inner(log, 2, innerFails);
    } catch (const std::exception& e) {
        log->push_back(std::string("caught ") + e.what());
    }
    log->push_back("outer after@" + std::to_string(Time::frameCount()));
    co_await WaitForSeconds(0.1f);
    log->push_back("outer end@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, AwaitedRoutineRunsInlineAndTheCallerGoesOnWhenItEnds) {
    std::vector<std::string> log;
    Sched().Start(this, Outer(&log, false));
    EXPECT_EQ(log, (std::vector<std::string>{"outer begin", "inner begin"}));
    Frames(10);
    // The inner routine waits two frames, so the outer one goes on at frame 2. Its 0.1 s wait
    // takes 6 frames of 1/60 s and ends on frame 8.
    EXPECT_EQ(log, (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer after@2",
                                             "outer end@8"}));
    EXPECT_EQ(Sched().Count(), 0);
}

TEST_F(RoutineTest, ExceptionOfAnAwaitedRoutineComesOutOfTheAwait) {
    std::vector<std::string> log;
    Sched().Start(this, Outer(&log, true));
    Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"outer begin", "inner begin", "caught inner failed", "outer after@2",
                                             "outer end@8"}));
    EXPECT_FALSE(Logged("inner failed"));
}

Routine WaitsOnInner(int* ticks, int* destroyed) {
    FrameGuard guard(destroyed);
    co_await Ticker(ticks, destroyed);  // never ends
}

TEST_F(RoutineTest, StoppingAnOuterRoutineFreesTheAwaitedOneToo) {
    int ticks = 0, destroyed = 0;
    RoutineHandle h = Sched().Start(this, WaitsOnInner(&ticks, &destroyed));
    EXPECT_EQ(ticks, 1);  // the inner one ran inline up to its wait
    Frame();
    EXPECT_EQ(ticks, 2);
    Sched().Stop(h);
    // The outer routine and the one it awaits each hold a guard, so stopping the outer handle has
    // to free both frames.
    EXPECT_EQ(destroyed, 2);
    Frame();
    EXPECT_EQ(ticks, 2);
}

Routine Until(const bool* flag, int* resumed) {
    co_await WaitUntil([flag] { return *flag; });
    ++*resumed;
}

TEST_F(RoutineTest, WaitUntilResumesAtTheFirstStepWhereTheConditionHolds) {
    bool flag = false;
    int resumed = 0;
    Sched().Start(this, Until(&flag, &resumed));
    Frames(2);
    EXPECT_EQ(resumed, 0);
    // Setting the flag resumes nothing by itself; the condition is looked at again in the next
    // routine step.
    flag = true;
    Frame();
    EXPECT_EQ(resumed, 1);
}

Routine UntilBroken(int* resumed) {
    co_await WaitUntil([]() -> bool { throw std::runtime_error("condition broke"); });
    ++*resumed;
}

// An exception from the condition ends the routine like one from its body: it is logged, the
// routine is removed and the code after the wait does not run.
TEST_F(RoutineTest, WaitUntilWhoseConditionThrowsAbandonsTheRoutine) {
    int resumed = 0;
    Sched().Start(this, UntilBroken(&resumed));
    Frame();
    EXPECT_TRUE(Logged("condition broke"));
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(Sched().Count(), 0);
}

TEST_F(RoutineTest, StartingNothingIsRefused) {
    Routine empty;
    RoutineHandle h = Sched().Start(this, std::move(empty));
    EXPECT_FALSE(h);
    EXPECT_TRUE(Logged("no routine to run"));
}

// Calling the coroutine function only creates a suspended frame. The guard is a local of the body,
// so it is never constructed and the counter stays at 0.
TEST_F(RoutineTest, UnstartedRoutineIsFreedWithoutRunning) {
    int destroyed = 0, ticks = 0;
    {
        Routine r = Ticker(&ticks, &destroyed);
        EXPECT_TRUE(r.valid());
    }
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(destroyed, 0);  // its body never began; the frame itself is freed (ASan checks)
}

}  // namespace
