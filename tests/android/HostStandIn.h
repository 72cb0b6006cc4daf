#pragma once
// Test-side controls of the Java stand-in of the host activity (tests/android/java).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace androidtest {

struct HostCall {
    std::string method;
    std::string thread;           // the Java thread the call ran on
    nlohmann::json args;          // [{"type": "java.lang.Integer", "value": "2"}, ...]

    // The arguments' values, each as text (maps as their JSON).
    std::vector<std::string> Values() const;
};

// Every host call since the last take, in order.
std::vector<HostCall> TakeHostCalls();
// Only the method names.
std::vector<std::string> MethodNames(const std::vector<HostCall>& calls);
void ResetHost();
void SetHostAnswer(const std::string& probe, bool value);
// When the game next calls hostMethod, the host replies callback(payload) to object.
void HostReplyOn(const std::string& hostMethod, const std::string& object, const std::string& callback,
                 const std::string& payload, bool fromOtherThread = false);
// The host sends a message now (from the calling thread, through Java).
void HostSend(const std::string& object, const std::string& method, const std::string& payload);
void HostSendFromThreads(const std::string& object, const std::string& method, const std::string& prefix, int threads,
                         int count);
int HostLiveThreads();

}  // namespace androidtest
