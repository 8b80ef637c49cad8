/*
 * Turns the executable's arguments into the fields of a CommandLine in one pass from left to
 * right. Each flag writes its field as it is met, so a repeated flag keeps its last value, and
 * after an error the fields set earlier stay changed. The first bad flag ends the pass with a
 * message; no message means success. Numbers and the start time go through strict helpers that
 * accept a text only as a whole. Settings that depend on other flags are worked out after the
 * loop, so flag order does not matter to them.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace app {

const char* Usage() {
    return "usage: repairshop [--headless] [--render] [--automation | --script FILE] [--prefs PATH]\n"
           "                  [--seed N] [--screen WxH] [--frame-time S] [--clock DATE]\n"
           "  --headless     no window (null audio)\n"
           "  --render       with --headless: an offscreen GL context, so that screenshots work\n"
           "  --automation   read automation commands from standard input, answer in JSON lines\n"
           "  --script FILE  read automation commands from FILE\n"
           "  --prefs PATH   the preferences store's file\n"
           "  --seed N       make the run reproducible\n"
           "  --screen WxH   screen size in pixels (default 1280x720)\n"
           "  --frame-time S virtual frame time in seconds for automation (default 1/60)\n"
           "  --clock YYYY-MM-DDTHH:MM:SS  the local date and time at start (default the system's), so\n"
           "                 that delivery times repeat from run to run\n"
           "  --ui-sample    show the UI toolkit's sample screen instead of the game (developers)\n"
           "  --opened-from DATA  start as if opened from the local notification with that callback data\n";
}

namespace {
// Succeeds only if the whole text is one number that fits T: "12x" stops early and an empty text
// has no digits, so both fail. from_chars ignores the locale and skips no leading spaces.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "YYYY-MM-DDTHH:MM:SS" as a local date and time; nothing for any other text or an impossible date.
std::optional<Gameplay::LocalDateTime> ParseLocalDateTime(const std::string& text) {
    using namespace std::chrono;
    // The length is tested first, so that the fixed positions read here and cut out below exist.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    int y = 0, h = 0, mi = 0, s = 0;
    unsigned mo = 0, d = 0;
    if (!ParseNumber(text.substr(0, 4), y) || !ParseNumber(text.substr(5, 2), mo) ||
        !ParseNumber(text.substr(8, 2), d) || !ParseNumber(text.substr(11, 2), h) ||
        !ParseNumber(text.substr(14, 2), mi) || !ParseNumber(text.substr(17, 2), s))
        return std::nullopt;
    const year_month_day date{year{y}, month{mo}, day{d}};
    // ok() knows month lengths and leap years: 2023-02-29 is refused, 2024-02-29 passes.
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return Gameplay::LocalDateTime(local_days{date}) + hours{h} + minutes{mi} + seconds{s};
}
}  // namespace

std::optional<std::string> ParseCommandLine(const std::vector<std::string>& args, CommandLine& out) {
    auto& e = out.engine;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the flag and moves i onto it, so the loop does not read it
        // again as a flag. Whatever follows is taken, even text that starts with dashes; a flag at
        // the end of the list gets nothing.
        auto value = [&](const char* flag) -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            (void)flag;
            return args[++i];
        };
        // This does not stop the parse, so a bad flag after it is still reported.
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--ui-sample") {
            out.uiSample = true;
        } else if (a == "--opened-from") {
            auto v = value("--opened-from");
            if (!v) return "--opened-from needs the notification's callback data";
            out.openedFrom = *v;
        } else if (a == "--headless") {
            e.headless = true;
        } else if (a == "--render") {
            e.render = true;
        } else if (a == "--automation") {
            e.automation = true;
        } else if (a == "--script") {
            auto v = value("--script");
            if (!v) return "--script needs a file";
            out.scriptPath = *v;
            e.automation = true;
        } else if (a == "--prefs") {
            auto v = value("--prefs");
            if (!v || v->empty()) return "--prefs needs a path";
            e.prefsPath = *v;
        } else if (a == "--seed") {
            auto v = value("--seed");
            std::uint32_t seed = 0;
            // The unsigned 32-bit type sets the range: "-1" and "4294967296" both fail to parse.
            if (!v || !ParseNumber(*v, seed)) return "--seed needs a number from 0 to 4294967295";
            e.seed = seed;
        } else if (a == "--screen") {
            auto v = value("--screen");
            if (!v) return "--screen needs WxH";
            auto x = v->find('x');
            int w = 0, h = 0;
            // For "1280x720" x is 4, which leaves "1280" and "720"; "1280x720x2" fails because
            // "720x2" is not wholly a number.
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), w) ||
                !ParseNumber(v->substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192)
                return "--screen needs WxH with sides from 64 to 8192, for example 1280x720";
            e.screenWidth = w;
            e.screenHeight = h;
        } else if (a == "--frame-time") {
            auto v = value("--frame-time");
            double s = 0;
            // from_chars also reads "inf" and "nan", and a nan would slip past both comparisons,
            // hence isfinite. "1/60" is refused, since parsing stops at the slash; 1 itself is
            // allowed.
            if (!v || !ParseNumber(*v, s) || !std::isfinite(s) || s <= 0 || s > 1)
                return "--frame-time needs seconds between 0 and 1";
            e.frameTime = s;
        } else if (a == "--clock") {
            auto v = value("--clock");
            auto start = v ? ParseLocalDateTime(*v) : std::nullopt;
            if (!start) return "--clock needs a local date and time YYYY-MM-DDTHH:MM:SS";
            out.clockStart = start;
        } else {
            return "unknown flag: " + a;
        }
    }
    if (e.render && !e.headless) e.render = false;  // a window always renders
    // Automation runs on the virtual clock so that waits cost no wall time and runs repeat.
    e.virtualClock = e.automation;
    return std::nullopt;
}

}  // namespace app
