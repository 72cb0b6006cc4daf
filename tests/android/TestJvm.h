#pragma once
// The one JVM of the test program (a process can create only one), run with -Xcheck:jni. Its
// own output (the checker's warnings included) is captured so that a test fails on it.
#include <jni.h>

#include <string>

namespace androidtest {

class TestJvm {
public:
    // Creates the VM with the test classes on its class path and starts the host bridge.
    static bool Start(const std::string& classPath, std::string& error);
    // Forgets the VM in the bridge and destroys it.
    static void Stop();
    static JNIEnv* Env();
    // What the VM wrote since the last call.
    static std::string TakeOutput();
};

}  // namespace androidtest
