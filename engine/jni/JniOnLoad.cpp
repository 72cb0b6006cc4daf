// Android loads the game's library from Java, which hands the VM over here first.
#if defined(__ANDROID__)
#include <jni.h>

#include "engine/jni/HostBridge.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::java::StartHostBridge(vm);
    return JNI_VERSION_1_6;
}
#endif
