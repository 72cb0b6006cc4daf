#include "engine/jni/HostMessages.h"

#include <map>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::java {
namespace {

// Object name -> method name -> method. Touched on the main thread only. Never destroyed: objects
// torn down late at exit still unregister from it.
std::map<std::string, std::map<std::string, HostMessages::Method>>& Receivers() {
    static auto* receivers = new std::map<std::string, std::map<std::string, HostMessages::Method>>();
    return *receivers;
}

}  // namespace

void HostMessages::Register(const std::string& objectName, const std::string& methodName, Method method) {
    Receivers()[objectName][methodName] = std::move(method);
}

void HostMessages::Unregister(const std::string& objectName) { Receivers().erase(objectName); }

void HostMessages::Send(std::string objectName, std::string methodName, std::string message) {
    // The engine's main-thread queue is the thread-safe part; the frame loop empties it between
    // frames, before the first-frame hooks and updates.
    Engine::Get().PostToMainThread(
        [objectName = std::move(objectName), methodName = std::move(methodName), message = std::move(message)] {
            Deliver(objectName, methodName, message);
        });
}

void HostMessages::Deliver(const std::string& objectName, const std::string& methodName, const std::string& message) {
    auto object = Receivers().find(objectName);
    if (object == Receivers().end()) {
        Log::Warning("HostMessages: no object named " + objectName + " for " + methodName + "; message dropped");
        return;
    }
    auto method = object->second.find(methodName);
    if (method == object->second.end()) {
        Log::Warning("HostMessages: " + objectName + " has no method " + methodName + "; message dropped");
        return;
    }
    // A copy: the method may unregister its object while it runs.
    Method call = method->second;
    if (call) call(message);
}

void HostMessages::ResetForTests() { Receivers().clear(); }

}  // namespace engine::java
