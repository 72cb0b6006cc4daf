#pragma once
// The calling thread's own CPU time: the worst frame of a loaded machine's wall clock is the
// scheduler's.
#include <ctime>

namespace benchsupport {

inline double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace benchsupport
