// Game logic alone (no drawing) on the 14-bottle board with seven pours in flight, and the frame
// that changes level: both against the 4 ms a logic frame may take at most.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/support/BusyBoard.h"
#include "bench/support/ThreadCpu.h"
#include "board/BottlesManager.h"
#include "flow/GameController.h"

namespace {

using benchsupport::ThreadCpuMs;

void Boot() {
    static bool booted = false;
    if (booted) return;
    std::string error;
    if (!benchsupport::BootBusyBoard(error)) {
        std::fprintf(stderr, "bench_headless_frame: %s\n", error.c_str());
        std::exit(1);
    }
    booted = true;
}

void BM_HeadlessFrameSevenPours(benchmark::State& state) {
    Boot();
    double worst = 0, worstCpu = 0;
    long inFlight = 0, frames = 0;
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        double c = ThreadCpuMs();
        benchsupport::KeepSevenPoursInFlight();
        benchsupport::Step(1);
        worstCpu = std::max(worstCpu, ThreadCpuMs() - c);
        worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
        inFlight += benchsupport::BottlesInFlight();
        ++frames;
    }
    state.counters["worst_ms"] = worst;
    state.counters["worst_cpu_ms"] = worstCpu;
    state.counters["bottles_in_flight"] = static_cast<double>(inFlight) / static_cast<double>(std::max(1L, frames));
}
BENCHMARK(BM_HeadlessFrameSevenPours)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The frame in which the next level is built, and the worst frame of the second that follows.
void BM_LevelChangeFrame(benchmark::State& state) {
    Boot();
    int level = GameController::CurLevelIndex();
    double worst = 0, worstCpu = 0;
    for (auto _ : state) {
        level = level + 1 < 1000 ? level + 1 : 10;
        auto t = std::chrono::steady_clock::now();
        double c = ThreadCpuMs();
        GameController::StartLevel(level);
        benchsupport::Step(1);
        worstCpu = std::max(worstCpu, ThreadCpuMs() - c);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
        state.SetIterationTime(ms / 1000.0);
        state.PauseTiming();
        for (int i = 0; i < 60; ++i) {
            auto f = std::chrono::steady_clock::now();
            double fc = ThreadCpuMs();
            benchsupport::Step(1);
            worstCpu = std::max(worstCpu, ThreadCpuMs() - fc);
            worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f).count());
        }
        state.ResumeTiming();
        worst = std::max(worst, ms);
    }
    state.counters["worst_ms"] = worst;
    state.counters["worst_cpu_ms"] = worstCpu;
}
BENCHMARK(BM_LevelChangeFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

}  // namespace
