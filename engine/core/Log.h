#pragma once
// The engine log: written to stderr and broadcast to subscribers (the debug console, tests).
// Subscribers get every line; stderr only those at or above the echo minimum, warnings by
// default, so that a player's terminal shows what went wrong and not the game's chatter.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Debug: the game's running commentary (the save's contents among it); Info: its plain log.
enum class LogLevel { Debug, Info, Warning, Error, Exception, Assert };

const char* LogLevelName(LogLevel level);
// "debug", "info", "warning" or "error"; nothing for any other text.
std::optional<LogLevel> ParseLogLevel(std::string_view name);

class Log {
public:
    using Subscriber = std::function<void(LogLevel, const std::string&)>;

    static void Debug(std::string_view message);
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
    static LogLevel EchoMinimum();
    static void ResetForTests();
};

}  // namespace engine
