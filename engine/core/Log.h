#pragma once
// The engine's log: three levels, written to standard error, with listeners. Plain listeners are called
// on the main thread only (messages logged on other threads reach them at the next frame); threaded
// listeners are called on whatever thread logs, at once, and must do their own synchronisation.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    static std::uint64_t AddListener(Listener listener);
    static std::uint64_t AddThreadedListener(Listener listener);
    static void RemoveListener(std::uint64_t token);

    // Lowest level written to standard error (listeners see everything). Default: Info.
    static void SetStderrLevel(LogLevel level);
    static void SetStderrEnabled(bool enabled);

    // Marks the calling thread as the main thread and delivers messages queued by other threads.
    static void SetMainThread();
    static void DeliverQueued();
};

// "{0} and {1}" style placeholders, as the game's texts use them.
std::string FormatIndexed(std::string_view format, std::initializer_list<std::string_view> args);

}  // namespace eng
