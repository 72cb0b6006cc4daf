#pragma once
// The engine log: written to stderr and broadcast to subscribers (the debug console, tests).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception, Assert };

const char* LogLevelName(LogLevel level);

class Log {
public:
    using Subscriber = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message);
    // Logs (level Assert) when the condition is false; never aborts.
    static void Assert(bool condition, std::string_view message);

    static void Write(LogLevel level, std::string_view message);

    // Returns a handle to pass to Unsubscribe.
    static int Subscribe(Subscriber subscriber);
    static void Unsubscribe(int handle);

    // Echo to stderr (on by default; quiet runs and tests may turn it off). Level filter for echo.
    static void SetEcho(bool echo);
    static void SetEchoMinimum(LogLevel level);
    static void ResetForTests();
};

}  // namespace engine
