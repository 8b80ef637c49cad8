/*
 * Turns one text line into a command, looks its name up in the registry and runs the handler on a
 * JSON answer. Parse splits the words, the argument helpers check them and throw AutomationError,
 * and Execute turns exceptions derived from std::exception into an ok:false answer. Handlers
 * should therefore check their arguments before they change anything, since nothing here rolls a
 * change back.
 */
#include "engine/automation/AutomationDriver.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

// Works on the raw line because args has lost the spacing. For "prefs set-string k  a b" with
// count 2, one space after k is dropped and the second is kept, giving " a b".
std::string AutomationCommand::Rest(std::size_t count) const {
    // Skip the name and `count` words with their separating spaces, keep everything after.
    std::size_t pos = 0;
    auto skipSpaces = [&] {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    };
    auto skipWord = [&] {
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') ++pos;
    };
    skipSpaces();
    for (std::size_t i = 0; i <= count; ++i) {
        skipWord();
        if (pos < line.size()) ++pos;  // exactly one separator before the rest
        if (i < count) skipSpaces();
    }
    // With nothing after the counted words the result is an empty string, not an error.
    return pos >= line.size() ? std::string() : line.substr(pos);
}

const std::string& AutomationCommand::Arg(std::size_t index, std::string_view what) const {
    if (index >= args.size()) throw AutomationError("missing argument: " + std::string(what));
    return args[index];
}

int AutomationCommand::IntArg(std::size_t index, std::string_view what) const {
    const std::string& text = Arg(index, what);
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word must be consumed, so "12x" fails, as does "+5", because from_chars takes no
    // plus sign. 3000000000 fits the long long but fails the int range.
    if (ec != std::errc() || end != text.data() + text.size() || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        throw AutomationError("not an integer for " + std::string(what) + ": " + Quote(text));
    return static_cast<int>(value);
}

double AutomationCommand::FloatArg(std::size_t index, std::string_view what) const {
    const std::string& text = Arg(index, what);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", which the finite check turns away.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw AutomationError("not a number for " + std::string(what) + ": " + Quote(text));
    return value;
}

void AutomationCommand::ExpectArgs(std::size_t min, std::size_t max, std::string_view usage) const {
    if (args.size() < min || args.size() > max) throw AutomationError("usage: " + std::string(usage));
}

std::string AutomationCommand::Quote(std::string_view input) {
    std::string out;
    std::size_t characters = 0;
    std::size_t i = 0;
    while (i < input.size() && characters < MAX_QUOTED) {
        const auto c = static_cast<unsigned char>(input[i]);
        // The lead byte tells the length of a UTF-8 character: 0xC3 starts two bytes, 0xE2 three.
        // A stray continuation byte counts as one character.
        std::size_t length = c < 0x80           ? 1
                             : (c >> 5) == 0x6  ? 2
                             : (c >> 4) == 0xe  ? 3
                             : (c >> 3) == 0x1e ? 4
                                                : 1;
        // A sequence cut off by the end of input is taken byte by byte, so substr and the index
        // never pass the end.
        if (i + length > input.size()) length = 1;
        if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out.append(input.substr(i, length));
        }
        i += length;
        ++characters;
    }
    // Input left over means the limit was hit; text of exactly MAX_QUOTED characters gets no
    // ellipsis.
    if (i < input.size()) out += "…";
    return out;
}

// The list is built when help runs, so commands registered later appear too, in name order. The
// handler captures `this`, so the driver must not be copied or moved while it is in use.
AutomationDriver::AutomationDriver() {
    Register("help", "help", [this](const AutomationCommand& c, nlohmann::ordered_json& answer) {
        c.ExpectArgs(0, 0, "help");
        auto list = nlohmann::ordered_json::array();
        for (auto& [name, entry] : commands) list.push_back(entry.usage);
        answer["commands"] = list;
    });
}

AutomationDriver::~AutomationDriver() = default;

void AutomationDriver::Register(std::string name, std::string usage, Handler handler) {
    // Assignment rather than insert, so that a second registration under the same name wins.
    commands[std::move(name)] = Entry{std::move(usage), std::move(handler)};
}

bool AutomationDriver::Has(std::string_view name) const {
    return commands.find(name) != commands.end();
}

AutomationCommand AutomationDriver::Parse(std::string_view line) {
    AutomationCommand cmd;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    // Kept after the line ending is stripped but before splitting, for Rest to read.
    cmd.line = std::string(line);
    std::size_t pos = 0;
    bool first = true;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        std::size_t start = pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') ++pos;
        // Only trailing blanks were left, so no empty word is added.
        if (pos == start) break;
        std::string word(line.substr(start, pos - start));
        if (first)
            cmd.name = std::move(word);
        else
            cmd.args.push_back(std::move(word));
        first = false;
    }
    return cmd;
}

void AutomationDriver::FrameFields(nlohmann::ordered_json& answer) {
    answer["frame"] = Time::frameCount();
    answer["time"] = Time::timeAsDouble();
    answer["realtime"] = Time::realtimeSinceStartupAsDouble();
}

std::string AutomationDriver::Execute(std::string_view line) {
    AutomationCommand cmd = Parse(line);
    nlohmann::ordered_json answer;
    answer["ok"] = true;
    auto fail = [&](const std::string& error) {
        // A fresh object, so fields the handler had already filled do not leak into a failure.
        nlohmann::ordered_json failed;
        failed["ok"] = false;
        // Whatever a handler quoted, an answer stays short: a long or odd input is not echoed whole.
        failed["error"] =
            error.size() > 2 * AutomationCommand::MAX_QUOTED ? AutomationCommand::Quote(error) : error;
        // The replace handler swaps invalid UTF-8 for U+FFFD; the default would throw from dump,
        // and here no catch would stop it.
        return failed.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    if (cmd.name.empty()) return fail("empty command");
    auto it = commands.find(cmd.name);
    if (it == commands.end())
        return fail("unknown command: " + AutomationCommand::Quote(cmd.name) + " (try help)");
    // AutomationError must be caught first, as it is a std::exception itself. It is an expected
    // refusal and goes only into the answer, while other exceptions are logged as well.
    try {
        it->second.handler(cmd, answer);
    } catch (const AutomationError& e) {
        return fail(e.what());
    } catch (const std::exception& e) {
        Log::Error("Automation command '" + AutomationCommand::Quote(cmd.line) + "' failed: " + e.what());
        return fail(std::string("command failed: ") + e.what());
    }
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace eng
