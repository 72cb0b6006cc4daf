/*
 * Starts and stops the JVM inside the test process and gathers what it prints. Start creates the
 * VM with CaptureOutput as its print hook and then hands the VM to the host bridge. The hook
 * appends to g_output from whichever thread prints, and TakeOutput hands that text over and
 * empties it, both under one mutex. Stop undoes Start in reverse order.
 */
#include "tests/android/TestJvm.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/jni/HostBridge.h"
#include "engine/jni/JavaVm.h"

namespace androidtest {
namespace {

JavaVM* g_vm = nullptr;
std::mutex g_outputMutex;
std::string g_output;

// The VM's printing hook: its messages come from any of its threads.
jint JNICALL CaptureOutput(FILE* stream, const char* format, va_list args) {
    char text[4096];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(text, sizeof text, format, copy);
    va_end(copy);
    if (n > 0) {
        std::lock_guard<std::mutex> lock(g_outputMutex);
        // vsnprintf returns the full length even when it cut the text: a message of 5000
        // characters gives n = 5000, but only 4095 of them are in the buffer.
        g_output.append(text, std::min<size_t>(static_cast<size_t>(n), sizeof text - 1));
    }
    std::fputs(text, stream ? stream : stderr);
    return n;
}

}  // namespace

bool TestJvm::Start(const std::string& classPath, std::string& error) {
    // The options array keeps a bare pointer into this string, so it must live until
    // JNI_CreateJavaVM returns.
    std::string classPathOption = "-Djava.class.path=" + classPath;
    JavaVMOption options[] = {
        {const_cast<char*>(classPathOption.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xmx128m"), nullptr},
        // One line of text per character the tests use, whatever the machine's locale.
        {const_cast<char*>("-Dfile.encoding=UTF-8"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&CaptureOutput)},
    };
    JavaVMInitArgs init{};
    init.version = JNI_VERSION_1_8;
    init.nOptions = static_cast<jint>(sizeof options / sizeof options[0]);
    init.options = options;
    init.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    const jint rc = JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &init);
    if (rc != JNI_OK) {
        error = "JNI_CreateJavaVM failed with " + std::to_string(rc);
        g_vm = nullptr;
        return false;
    }
    if (!engine::java::StartHostBridge(g_vm)) {
        // Unlike above, g_vm stays set: the VM exists by now, and Stop still has to destroy it.
        error = "the host bridge did not start (is com.quorlen.engine.HostBridge on " + classPath + "?)";
        return false;
    }
    return true;
}

void TestJvm::Stop() {
    if (!g_vm) return;
    engine::java::JavaVm::Set(nullptr);
    g_vm->DestroyJavaVM();
    g_vm = nullptr;
}

JNIEnv* TestJvm::Env() { return engine::java::JavaVm::Env(); }

std::string TestJvm::TakeOutput() {
    std::lock_guard<std::mutex> lock(g_outputMutex);
    std::string out;
    out.swap(g_output);
    return out;
}

}  // namespace androidtest
