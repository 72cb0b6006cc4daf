#pragma once
// Joins the engine to a Java VM: keeps the VM and registers the native side of
// com.quorlen.engine.HostBridge (engine/java/), through which the host sends its messages.
#include <jni.h>

namespace engine::java {

inline constexpr const char* kHostBridgeClass = "com/quorlen/engine/HostBridge";

// False (logged) when the bridge class is not on the VM's class path.
bool StartHostBridge(JavaVM* vm);

}  // namespace engine::java
