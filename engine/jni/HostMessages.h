#pragma once
// Messages from the host to the game: an object name, a method name and one string. The host
// may send from any thread; each message is queued and delivered on the main thread at the
// start of the next frame to the method that the named object registered. A message for an
// object or method nobody registered is logged and dropped.
#include <functional>
#include <string>

namespace engine::java {

class HostMessages {
public:
    using Method = std::function<void(const std::string& message)>;

    // Main thread. A second registration of the same name replaces the first.
    static void Register(const std::string& objectName, const std::string& methodName, Method method);
    // Main thread: forgets every method of the object.
    static void Unregister(const std::string& objectName);
    // Any thread.
    static void Send(std::string objectName, std::string methodName, std::string message);
    // Main thread: hands one message over now.
    static void Deliver(const std::string& objectName, const std::string& methodName, const std::string& message);

    static void ResetForTests();
};

}  // namespace engine::java
