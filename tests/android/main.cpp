// The JVM tests' program: one JVM for every test in it, created before the first and destroyed
// after the last (a process cannot create a second one).
#include <gtest/gtest.h>

#include <iostream>

#include "tests/android/TestJvm.h"

// The JVM takes SIGSEGV for its safepoints and null checks (and SIGFPE, SIGBUS): AddressSanitizer
// must let it install its own handlers, which hand anything that is not theirs back to ASan.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "allow_user_segv_handler=1";
}

// Memory the JVM keeps until the process ends (its own allocator, strings of its start-up). Only
// allocations made inside the JVM's allocation functions: a leak of ours is still reported.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:os::malloc\n"
           "leak:os::strdup\n"
           "leak:os::realloc\n";
}

namespace {

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string error;
        if (!androidtest::TestJvm::Start(WATERSORT_ANDROID_TEST_CLASSES, error)) FAIL() << error;
    }
    void TearDown() override { androidtest::TestJvm::Stop(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (CTest's discovery) needs no VM.
    if (!GTEST_FLAG_GET(list_tests)) ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
    return RUN_ALL_TESTS();
}
