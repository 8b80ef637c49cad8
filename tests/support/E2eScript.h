#pragma once
// The automation scripts of tests/e2e and the real `repairshop` that runs them. A script is what the
// game reads (one command a line, lines starting with '#' ignored), with directives for the runner
// hidden in such comment lines:
//   #> {"ok":true,"frame":10}   members the answer to the command above must have (a subset match;
//                               floats within 1e-6)
//   #! --frame-time 0.02        extra flags for every run of this script
//   #= restart                  end the game (end of input) and start it again on the same store
//   #= restart --clock ...      the same, with extra flags for that run (a later start time, say)
//   #~ timed, #~ blank          marks for the next command (see ScriptRunnerTest)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace testsupport {

struct Step {
    std::string command;
    int line = 0;
    std::vector<std::string> expectations;
    bool timed = false;  // a wait that measures time, kept as written when waits are shifted
    bool blank = false;  // a screenshot of a screen still drawn empty
};
struct Segment {
    std::vector<Step> steps;
    std::vector<std::string> flags;  // added to the script's flags for this run
};
struct Script {
    std::vector<std::string> flags;
    std::vector<Segment> segments{1};
};

inline Script Load(const std::filesystem::path& file) {
    Script s;
    std::ifstream in(file);
    std::string text;
    bool timed = false, blank = false;
    for (int number = 1; std::getline(in, text); ++number) {
        if (text.rfind("#~ timed", 0) == 0) {
            timed = true;
            continue;
        }
        if (text.rfind("#~ blank", 0) == 0) {
            blank = true;
            continue;
        }
        if (text.rfind("#>", 0) == 0) {
            if (s.segments.back().steps.empty())
                ADD_FAILURE() << file.filename() << ":" << number << ": expectation before any command";
            else
                s.segments.back().steps.back().expectations.push_back(text.substr(2));
        } else if (text.rfind("#!", 0) == 0) {
            std::istringstream words(text.substr(2));
            for (std::string w; words >> w;) s.flags.push_back(w);
        } else if (text.rfind("#= restart", 0) == 0) {
            s.segments.emplace_back();
            std::istringstream words(text.substr(10));
            for (std::string w; words >> w;) s.segments.back().flags.push_back(w);
        } else if (!text.empty() && text[0] != '#') {
            s.segments.back().steps.push_back({text, number, {}, timed, blank});
            timed = blank = false;
        }
    }
    return s;
}

// Every member of `expected` must be in `actual` with an equal value; maps match recursively.
inline bool Matches(const eng::JsonValue& expected, const eng::JsonValue& actual, std::string& why,
                    const std::string& at) {
    if (expected.isMap()) {
        if (!actual.isMap()) return why = at + " is not a map", false;
        for (auto& [key, value] : expected.asMap()) {
            if (!actual.Has(key)) return why = at + "." + key + " is missing", false;
            if (!Matches(value, actual[key], why, at + "." + key)) return false;
        }
        return true;
    }
    if (expected.isList()) {
        if (!actual.isList() || actual.size() != expected.size())
            return why = at + " differs in length", false;
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (!Matches(expected[i], actual[i], why, at + "[" + std::to_string(i) + "]")) return false;
        return true;
    }
    if (expected.isNumber() && actual.isNumber()) {
        double e = expected.asFloat(), a = actual.asFloat();
        if (std::fabs(e - a) <= 1e-6 * std::max(1.0, std::fabs(e))) return true;
        return why = at + " is " + std::to_string(a) + ", not " + std::to_string(e), false;
    }
    bool same = expected.type() == actual.type() && expected.asBool() == actual.asBool() &&
                expected.asString() == actual.asString();
    if (!same) why = at + " differs";
    return same;
}

struct RunResult {
    int status = -1;
    std::vector<std::string> answers;
    std::string errors;
};

// A game started with its input from a file; its answers and its log go to files beside it.
class ScriptedGame {
public:
    // `extraEnv` entries ("LC_ALL=en_US.UTF-8") come before the test's own environment, so they win.
    ScriptedGame(const std::vector<std::string>& flags, const std::string& input,
                 const std::filesystem::path& dir, const std::filesystem::path& workingDir = {},
                 const std::vector<std::string>& extraEnv = {})
        : in((dir / "input.txt").string()),
          out((dir / "answers.txt").string()),
          err((dir / "log.txt").string()) {
        WriteFile(in, input);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
        std::vector<std::string> args{REPAIRSHOP_EXE};
        args.insert(args.end(), flags.begin(), flags.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // The child inherits the test environment, leak suppressions for the sanitizer build included.
        std::vector<std::string> env(extraEnv);
        for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid, REPAIRSHOP_EXE, &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ScriptedGame(const ScriptedGame&) = delete;
    ScriptedGame& operator=(const ScriptedGame&) = delete;
    ~ScriptedGame() {
        if (pid > 0) waitpid(pid, nullptr, 0);
    }

    // Waits for the game to end and collects what it said.
    RunResult Finish() {
        RunResult r;
        if (pid <= 0) return r;
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::istringstream answers(ReadFile(out));
        for (std::string line; std::getline(answers, line);) r.answers.push_back(line);
        r.errors = ReadFile(err);
        return r;
    }

private:
    std::string in, out, err;
    pid_t pid = -1;
};

// Starts the game with its input from a file and collects its answers and its log.
inline RunResult RunGame(const std::vector<std::string>& flags, const std::string& input, const TempDir& dir,
                         const std::filesystem::path& workingDir = {}) {
    return ScriptedGame(flags, input, dir.path(), workingDir).Finish();
}

}  // namespace testsupport
