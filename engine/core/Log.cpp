/*
 * Delivers each message to standard error and to listeners, from one state guarded by one mutex.
 * Write is the central path: it calls threaded listeners at once on the logging thread, then
 * either calls the plain ones directly (main thread) or queues the message for DeliverQueued.
 * Listeners are called on copies made under the lock and after its release, so a listener may
 * itself log or change the listener list without deadlock.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace eng {

namespace {
struct Entry {
    std::uint64_t token;
    bool threaded;
    Log::Listener listener;
};

struct LogState {
    std::mutex mutex;
    std::vector<Entry> listeners;
    std::vector<std::pair<LogLevel, std::string>> queued;
    std::thread::id mainThread = std::this_thread::get_id();
    std::uint64_t nextToken = 1;
    LogLevel stderrLevel = LogLevel::Info;
    bool stderrEnabled = true;
};

// Built on first use, so logging also works during static initialisation. The thread making that
// first call counts as the main thread until SetMainThread is called.
LogState& state() {
    static LogState s;
    return s;
}

void CallPlain(LogLevel level, const std::string& message) {
    std::vector<Log::Listener> plain;
    {
        std::lock_guard lock(state().mutex);
        for (auto& e : state().listeners)
            if (!e.threaded) plain.push_back(e.listener);
    }
    for (auto& l : plain) l(level, message);
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Info(std::string_view m) {
    Write(LogLevel::Info, m);
}
void Log::Warning(std::string_view m) {
    Write(LogLevel::Warning, m);
}
void Log::Error(std::string_view m) {
    Write(LogLevel::Error, m);
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = state();
    std::string text(message);
    std::vector<Listener> threaded;
    bool onMain;
    {
        std::lock_guard lock(s.mutex);
        // Printed under the lock, so that lines from different threads come out whole and in the
        // order they took the lock.
        if (s.stderrEnabled && level >= s.stderrLevel)
            std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
        for (auto& e : s.listeners)
            if (e.threaded) threaded.push_back(e.listener);
        onMain = std::this_thread::get_id() == s.mainThread;
        // The queue holds its own copy of the text, since the caller's view may be gone by
        // delivery. A later message from the main thread can reach plain listeners before this
        // one.
        if (!onMain) s.queued.emplace_back(level, text);
    }
    for (auto& l : threaded) l(level, text);
    if (onMain) CallPlain(level, text);
}

std::uint64_t Log::AddListener(Listener listener) {
    std::lock_guard lock(state().mutex);
    // Tokens start at 1 and count up over both kinds of listener, so RemoveListener needs no kind
    // and 0 matches nothing.
    auto token = state().nextToken++;
    state().listeners.push_back({token, false, std::move(listener)});
    return token;
}

std::uint64_t Log::AddThreadedListener(Listener listener) {
    std::lock_guard lock(state().mutex);
    auto token = state().nextToken++;
    state().listeners.push_back({token, true, std::move(listener)});
    return token;
}

void Log::RemoveListener(std::uint64_t token) {
    std::lock_guard lock(state().mutex);
    std::erase_if(state().listeners, [&](const Entry& e) { return e.token == token; });
}

void Log::SetStderrLevel(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().stderrLevel = level;
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(state().mutex);
    state().stderrEnabled = enabled;
}

void Log::SetMainThread() {
    std::lock_guard lock(state().mutex);
    state().mainThread = std::this_thread::get_id();
}

void Log::DeliverQueued() {
    std::vector<std::pair<LogLevel, std::string>> queued;
    {
        std::lock_guard lock(state().mutex);
        // On another thread nothing is taken, and the messages stay queued for the main thread.
        if (std::this_thread::get_id() != state().mainThread) return;
        // Swapping lets the lock go before CallPlain takes the same non-recursive mutex. Messages
        // queued during delivery wait for the next call.
        queued.swap(state().queued);
    }
    for (auto& [level, text] : queued) CallPlain(level, text);
}

// Replaces "{n}" by argument n: "{1} of {0}" with "9" and "3" gives "3 of 9". A placeholder that
// is empty, not numeric or beyond the arguments is copied as it stands.
std::string FormatIndexed(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            auto close = format.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                bool digits = true;
                std::size_t index = 0;
                for (auto j = i + 1; j < close; ++j) {
                    if (format[j] < '0' || format[j] > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + static_cast<std::size_t>(format[j] - '0');
                }
                if (digits && index < args.size()) {
                    out += *(args.begin() + index);
                    i = close;
                    continue;
                }
            }
        }
        // After a failed match just the brace is copied and the scan goes on behind it, so "{a{0}"
        // with "x" still becomes "{ax".
        out += format[i];
    }
    return out;
}

}  // namespace eng
