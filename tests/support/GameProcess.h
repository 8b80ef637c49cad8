#pragma once
// The real `repairshop` under automation, talking through pipes: one command, one answer line, so that
// a test can decide its next command from the last answer (and wait for a server in between). Its log
// goes to a file of the test's choosing.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

class GameProcess {
public:
    GameProcess(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {},
                const std::string& logFile = "/dev/null") {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> env(extraEnv);
        for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        if (posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        input = in[1];
        output = fdopen(out[0], "r");
    }
    ~GameProcess() {
        if (input >= 0) close(input);
        if (output != nullptr) fclose(output);
        if (pid > 0) waitpid(pid, nullptr, 0);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool running() const { return pid > 0 && output != nullptr; }
    // One command, one answer line; empty once the game has gone.
    std::string Ask(const std::string& command) {
        std::string line = command + "\n";
        if (input < 0 || write(input, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return "";
        std::string answer;
        for (int c; (c = fgetc(output)) != EOF && c != '\n';) answer += static_cast<char>(c);
        return answer;
    }
    // The answer parsed; a map with "ok": false and the reason when it is not JSON.
    nlohmann::json Run(const std::string& command) {
        std::string answer = Ask(command);
        auto parsed = nlohmann::json::parse(answer, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object())
            return {{"ok", false}, {"error", "no answer to `" + command + "`: " + answer}};
        return parsed;
    }
    // Ends the input and waits: the exit status, or -1 when the game did not exit normally.
    int Finish() {
        close(input);
        input = -1;
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid = -1;
    int input = -1;
    FILE* output = nullptr;
};

}  // namespace testsupport
