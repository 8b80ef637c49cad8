#pragma once
// The automation driver: one command a line, one JSON answer a line. Commands come from a registry so
// that every layer adds its own (the engine's frame and store commands, the game's screen commands).
// A command that fails answers {"ok":false,"error":...} and must change nothing.
#include <csignal>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// Thrown by a command handler to answer ok:false with this message.
class AutomationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AutomationCommand {
    std::string line;
    std::string name;
    std::vector<std::string> args;
    // The text after the first `count` arguments, spaces kept (a text value of `prefs set-string`).
    std::string Rest(std::size_t count) const;
    const std::string& Arg(std::size_t index, std::string_view what) const;
    int IntArg(std::size_t index, std::string_view what) const;
    double FloatArg(std::size_t index, std::string_view what) const;
    void ExpectArgs(std::size_t min, std::size_t max, std::string_view usage) const;
    // Input as an error answer quotes it: at most the first MAX_QUOTED characters (whole UTF-8
    // characters), control characters and NULs written as \xNN, so that nothing cuts the text short.
    static constexpr std::size_t MAX_QUOTED = 200;
    static std::string Quote(std::string_view input);
};

class AutomationDriver {
public:
    // The handler fills the answer, which already holds "ok": true.
    using Handler = std::function<void(const AutomationCommand&, nlohmann::ordered_json& answer)>;

    AutomationDriver();
    ~AutomationDriver();

    // Registers or replaces a command. `usage` is shown by `help`.
    void Register(std::string name, std::string usage, Handler handler);
    bool Has(std::string_view name) const;
    // Runs one line and returns the answer as one line of JSON (no newline).
    std::string Execute(std::string_view line);
    // A quit command or a stop signal (SIGTERM, SIGINT) ends the run; long commands (frames, wait) stop
    // at the next frame once either came.
    bool quitRequested() const { return quit || stopSignal != 0; }
    void RequestQuit() { quit = true; }
    // Safe to call from a signal handler.
    static void NoteStopSignal() { stopSignal = 1; }
    static bool stopSignalled() { return stopSignal != 0; }

    static AutomationCommand Parse(std::string_view line);
    // The clock fields of every command that runs frames: "frame", "time" and "realtime".
    static void FrameFields(nlohmann::ordered_json& answer);

private:
    struct Entry {
        std::string usage;
        Handler handler;
    };
    std::map<std::string, Entry, std::less<>> commands;
    bool quit = false;
    static inline volatile std::sig_atomic_t stopSignal = 0;
};

}  // namespace eng
