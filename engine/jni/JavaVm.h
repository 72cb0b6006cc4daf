#pragma once
// The process's Java VM and the JNI environment of the calling thread. On Android the VM comes
// from JNI_OnLoad; on the desktop the JVM tests create one and hand it over.
#include <jni.h>

#include <string>
#include <string_view>

namespace engine::java {

class JavaVm {
public:
    // Null forgets the VM (before it is destroyed): later calls then log and do nothing.
    static void Set(JavaVM* vm);
    static JavaVM* Get();
    // The calling thread's environment, attaching the thread first when it is not (it is then
    // detached again when the thread ends). Null when there is no VM or attaching fails.
    static JNIEnv* Env();
    // The class by dotted name as a new local reference, or null (exception cleared and logged).
    // Looked up with JNI's FindClass first; a thread attached from native code sees only the
    // system classes there, so then through the class loader of the host bridge.
    static jclass FindClass(JNIEnv* env, const std::string& dottedName);
    // Keeps the class loader of the class (the app's), for FindClass.
    static void KeepClassLoaderOf(JNIEnv* env, jclass anchor);
    // When a Java exception is pending: logs it with the context, clears it, returns true.
    static bool CatchException(JNIEnv* env, std::string_view context);
};

}  // namespace engine::java
