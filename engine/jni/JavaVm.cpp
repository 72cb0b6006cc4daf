/*
 * Holds the process-wide VM and the app's class loader in atomics, and gives any thread its JNI
 * environment, attaching it when needed. Set must come before KeepClassLoaderOf, because setting a
 * different VM drops the loader. Class lookups try JNI first and then the kept loader. Failures go
 * through CatchException, which leaves no exception pending for the JNI calls that follow.
 */
#include "engine/jni/JavaVm.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "engine/core/Log.h"
#include "engine/jni/JavaStrings.h"

namespace engine::java {
namespace {

std::atomic<JavaVM*> g_vm{nullptr};
std::atomic<jobject> g_classLoader{nullptr};  // a global reference

// A thread the bridge attached is detached when it ends, or the VM would keep a dead thread.
struct Attachment {
    // Set only by Env after it attached the thread itself; threads that Java or other code
    // attached keep null and are not detached here.
    JavaVM* vm = nullptr;
    ~Attachment() {
        // A VM that was replaced or forgotten in the meantime is left untouched.
        if (vm && g_vm.load() == vm) vm->DetachCurrentThread();
    }
};
thread_local Attachment t_attachment;

// Throwable.toString() of the exception, or a fixed text when even that fails.
std::string Describe(JNIEnv* env, jthrowable error) {
    // Needs a clear exception state on entry and leaves it clear, even when toString itself
    // throws.
    std::string text = "(no description)";
    jclass throwable = env->FindClass("java/lang/Throwable");
    if (!throwable) {
        env->ExceptionClear();
        return text;
    }
    jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
    if (toString) {
        auto description = static_cast<jstring>(env->CallObjectMethod(error, toString));
        if (env->ExceptionCheck()) env->ExceptionClear();
        else if (description) text = FromJavaString(env, description);
        if (description) env->DeleteLocalRef(description);
    } else {
        env->ExceptionClear();
    }
    env->DeleteLocalRef(throwable);
    return text;
}

}  // namespace

void JavaVm::Set(JavaVM* vm) {
    // The loader belonged to the old VM; a new one finds its own.
    if (vm != g_vm.load()) g_classLoader.store(nullptr);
    // Stored after the loader is cleared, so a thread that sees the new VM does not pick up the
    // old one's loader.
    g_vm.store(vm);
}

void JavaVm::KeepClassLoaderOf(JNIEnv* env, jclass anchor) {
    // The class of a class object is java.lang.Class, which declares getClassLoader.
    jclass classClass = env->GetObjectClass(anchor);
    jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = getLoader ? env->CallObjectMethod(anchor, getLoader) : nullptr;
    // CatchException comes first so that it runs even when loader is null. A null loader leaves
    // the kept one in place.
    if (!CatchException(env, "JavaBridge: class loader") && loader) {
        jobject global = env->NewGlobalRef(loader);
        // The exchange is one atomic step, so two callers cannot delete the same old reference.
        if (jobject old = g_classLoader.exchange(global)) env->DeleteGlobalRef(old);
    }
    if (loader) env->DeleteLocalRef(loader);
    env->DeleteLocalRef(classClass);
}

jclass JavaVm::FindClass(JNIEnv* env, const std::string& dottedName) {
    std::string path = dottedName;
    // JNI wants "java/lang/String" where loadClass wants "java.lang.String", so both forms are
    // kept.
    std::replace(path.begin(), path.end(), '.', '/');
    if (jclass found = env->FindClass(path.c_str())) return found;
    jobject loader = g_classLoader.load();
    if (!loader) {
        CatchException(env, "JavaBridge: class " + dottedName + " not found");
        return nullptr;
    }
    // The failed FindClass left an exception pending, which must go before the next JNI calls.
    env->ExceptionClear();
    jclass loaderClass = env->GetObjectClass(loader);
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    env->DeleteLocalRef(loaderClass);
    jclass found = nullptr;
    if (loadClass) {
        jstring name = NewJavaString(env, dottedName);
        if (name) {
            found = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
            env->DeleteLocalRef(name);
        }
    }
    // Covers each step above: a missing loadClass, a name that could not be made, or a throw from
    // the loader.
    if (CatchException(env, "JavaBridge: class " + dottedName + " not found")) return nullptr;
    return found;
}

JavaVM* JavaVm::Get() { return g_vm.load(); }

JNIEnv* JavaVm::Env() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    void* env = nullptr;
    jint got = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (got == JNI_OK) return static_cast<JNIEnv*>(env);
    // Only a detached thread can be helped by attaching; other codes are errors.
    if (got != JNI_EDETACHED) {
        Log::Error("JavaBridge: GetEnv failed with " + std::to_string(got));
        return nullptr;
    }
    JNIEnv* attached = nullptr;
    // The attach call's parameter type differs between the desktop JDK and the NDK headers.
#if defined(__ANDROID__)
    jint rc = vm->AttachCurrentThread(&attached, nullptr);
#else
    jint rc = vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr);
#endif
    if (rc != JNI_OK) {
        Log::Error("JavaBridge: cannot attach this thread to the Java VM (" + std::to_string(rc) + ")");
        return nullptr;
    }
    t_attachment.vm = vm;
    return attached;
}

bool JavaVm::CatchException(JNIEnv* env, std::string_view context) {
    if (!env->ExceptionCheck()) return false;
    jthrowable error = env->ExceptionOccurred();
    // Cleared before Describe, which makes JNI calls of its own.
    env->ExceptionClear();
    std::string text = error ? Describe(env, error) : std::string("(unknown exception)");
    if (error) env->DeleteLocalRef(error);
    Log::Error(std::string(context) + ": " + text);
    return true;
}

}  // namespace engine::java
