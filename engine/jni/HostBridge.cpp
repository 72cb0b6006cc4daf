#include "engine/jni/HostBridge.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/jni/HostMessages.h"
#include "engine/jni/JavaStrings.h"
#include "engine/jni/JavaVm.h"

namespace engine::java {
namespace {

// HostBridge.SendMessage(String objectName, String methodName, String message), on whatever
// thread the host calls it. Nothing may be thrown back into the VM.
void JNICALL SendMessageNative(JNIEnv* env, jclass, jstring objectName, jstring methodName, jstring message) {
    try {
        HostMessages::Send(FromJavaString(env, objectName), FromJavaString(env, methodName),
                           FromJavaString(env, message));
    } catch (const std::exception& e) {
        Log::Error(std::string("HostBridge SendMessage: ") + e.what());
    } catch (...) {
        Log::Error("HostBridge SendMessage: unknown error");
    }
}

}  // namespace

bool StartHostBridge(JavaVM* vm) {
    JavaVm::Set(vm);
    JNIEnv* env = JavaVm::Env();
    if (!env) return false;
    jclass bridge = env->FindClass(kHostBridgeClass);
    if (!bridge) {
        JavaVm::CatchException(env, "HostBridge: class com.quorlen.engine.HostBridge not found");
        return false;
    }
    JNINativeMethod methods[] = {
        {const_cast<char*>("SendMessage"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&SendMessageNative)},
    };
    const jint rc = env->RegisterNatives(bridge, methods, 1);
    if (rc != JNI_OK) {
        JavaVm::CatchException(env, "HostBridge: RegisterNatives");
        env->DeleteLocalRef(bridge);
        return false;
    }
    // Found from here, the bridge's loader is the app's: host classes are looked up through it
    // from threads that have no app class on their stack.
    JavaVm::KeepClassLoaderOf(env, bridge);
    env->DeleteLocalRef(bridge);
    return true;
}

}  // namespace engine::java
