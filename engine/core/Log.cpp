#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <vector>

namespace engine {
namespace {
struct LogState {
    std::map<int, Log::Subscriber> subscribers;
    int nextHandle = 1;
    bool echo = true;
    LogLevel echoMin = LogLevel::Warning;
    bool inside = false;  // a subscriber that logs must not recurse forever
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
        case LogLevel::Assert: return "assert";
    }
    return "?";
}

std::optional<LogLevel> ParseLogLevel(std::string_view name) {
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        if (name == LogLevelName(level)) return level;
    return std::nullopt;
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::string text(message);
    // Relies on the declaration order of LogLevel: a minimum of Error lets Error, Exception and
    // Assert through and holds back Info and Warning.
    if (s.echo && level >= s.echoMin) {
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
    }
    if (s.inside) return;
    s.inside = true;
    // Copy: a subscriber may unsubscribe while we walk.
    auto subs = s.subscribers;
    // Handles rise with each subscription and the map is sorted by them, so subscribers are called
    // in the order they joined. One removed during the walk still gets this message from the copy.
    for (auto& [handle, fn] : subs) {
        if (fn) fn(level, text);
    }
    s.inside = false;
}

void Log::Debug(std::string_view m) { Write(LogLevel::Debug, m); }
void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }
void Log::Exception(std::string_view m) { Write(LogLevel::Exception, m); }
void Log::Assert(bool condition, std::string_view m) {
    if (!condition) Write(LogLevel::Assert, m);
}

int Log::Subscribe(Subscriber subscriber) {
    auto& s = State();
    int h = s.nextHandle++;
    s.subscribers[h] = std::move(subscriber);
    return h;
}
void Log::Unsubscribe(int handle) { State().subscribers.erase(handle); }
void Log::SetEcho(bool echo) { State().echo = echo; }
void Log::SetEchoMinimum(LogLevel level) { State().echoMin = level; }
LogLevel Log::EchoMinimum() { return State().echoMin; }
void Log::ResetForTests() {
    auto& s = State();
    s.subscribers.clear();
    s.echo = true;
    s.echoMin = LogLevel::Warning;
}

}  // namespace engine
