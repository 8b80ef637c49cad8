// The game as a process among others: two games on one store, a stop signal in the middle of a long
// command, input that is large or odd. Each runs the real executable with pipes on its standard input
// and output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "tests/support/TempDir.h"

// Starts the real executable as a child process and talks to it in lines: a command goes down one
// pipe and its answer comes back on another, with the error stream on a third. The tests drive
// this through Game, whose Ask keeps the two sides in step by reading one answer line per command.
// Wait collects the exit status, and error text is read after it, when the output is complete.
// Tests that start several games on one store depend on when the earlier process ended, since a
// store serves one running game.
extern char** environ;

namespace {
class Game {
public:
    explicit Game(const std::string& store) {
        int in[2], out[2], err[2];
        if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        // The child must not keep the parent's ends: holding the write end of its own input, it
        // would not see end of file when the parent closes that pipe.
        for (int fd : {in[1], out[0], err[0]}) posix_spawn_file_actions_addclose(&actions, fd);
        std::vector<std::string> args = {REPAIRSHOP_EXE, "--headless", "--automation", "--seed", "1",
                                         "--prefs",      store};
        // These pointers lead into the strings of args, which must stay alive and unchanged until
        // the spawn call returns.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid, REPAIRSHOP_EXE, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // With the parent still holding the write end of the output pipe, Answer would block after
        // the game ended instead of seeing end of file.
        close(in[0]);
        close(out[1]);
        close(err[1]);
        input = in[1];
        output = out[0];
        errors = err[0];
        // Lets Errors return what has arrived so far; a blocking read would hang on a game that
        // runs on without writing more.
        fcntl(errors, F_SETFL, O_NONBLOCK);
    }
    ~Game() {
        // A reaped process id may be given to another process, so a game already waited for is not
        // signalled. After the kill, Wait reaps the child.
        if (pid > 0 && !exited) {
            kill(pid, SIGKILL);
            Wait();
        }
        for (int fd : {input, output, errors})
            if (fd >= 0) close(fd);
    }
    void Send(const std::string& bytes) {
        // A pipe may take only part of a large write, so the rest is sent from where the last one
        // stopped.
        for (std::size_t done = 0; done < bytes.size();) {
            ssize_t n = write(input, bytes.data() + done, bytes.size() - done);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }
    // The next answer line, or empty when the game closed its output.
    std::string Answer() {
        std::string line;
        char c;
        // Reading single bytes leaves whatever follows the newline in the pipe for the next call.
        while (read(output, &c, 1) == 1) {
            if (c == '\n') return line;
            line += c;
        }
        return line;
    }
    std::string Ask(const std::string& command) {
        Send(command + "\n");
        return Answer();
    }
    // Waits for the end of the process (at most `limit`, a guard against a hang, not a measure) and
    // returns its exit status, or -1 when it did not exit by itself.
    int Wait(std::chrono::seconds limit = std::chrono::seconds(60)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        int status = 0;
        // Zero means the child still runs. On a timeout exited stays false, so the destructor
        // still kills the game.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) return -1;
            usleep(10'000);
        }
        exited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Errors() {
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = read(errors, buf, sizeof buf)) > 0;)
            text.append(buf, static_cast<std::size_t>(n));
        return text;
    }
    void Signal(int signal) { kill(pid, signal); }

private:
    pid_t pid = -1;
    int input = -1, output = -1, errors = -1;
    bool exited = false;
};
}  // namespace

TEST(GameProcess, ASecondGameOnTheSameStoreIsRefusedAndTheFirstPlaysOn) {
    testsupport::TempDir dir;
    const std::string store = dir / "prefs.db";
    Game first(store);
    // The answer also shows that the first game is up before the second one starts.
    ASSERT_NE(first.Ask("prefs set-int coins 777").find("\"ok\":true"), std::string::npos);
    first.Ask("frames 2");

    Game second(store);
    EXPECT_EQ(second.Answer(), "") << "refused before it reads a command";
    EXPECT_NE(second.Wait(), 0);
    EXPECT_NE(second.Errors().find("already running on the store " + store), std::string::npos);

    EXPECT_NE(first.Ask("prefs get coins").find("\"value\":777"), std::string::npos);
    first.Ask("frames 2");
    EXPECT_NE(first.Ask("kill").find("\"ok\":true"), std::string::npos);
    // The third game may start only once this process is gone; its status is not checked.
    first.Wait();
    // A game stopped hard leaves the store free for the next.
    Game third(store);
    EXPECT_NE(third.Ask("prefs get coins").find("\"value\":777"), std::string::npos);
    third.Ask("quit");
    EXPECT_EQ(third.Wait(), 0);
}

TEST(GameProcess, AStopSignalEndsALongCommandAndTheGameQuitsAsItShould) {
    testsupport::TempDir dir;
    struct Case {
        const char* command;
        int signal;
    };
    for (const Case& c :
         {Case{"wait 100000", SIGTERM}, Case{"frames 10000000", SIGTERM}, Case{"wait 100000", SIGINT}}) {
        SCOPED_TRACE(c.command);
        Game game(dir / "prefs.db");
        game.Ask("frames 2");
        game.Send(std::string(c.command) + "\n");
        // Gives the game time to read the command and be busy with it when the signal arrives.
        usleep(300'000);
        game.Signal(c.signal);
        const std::string answer = game.Answer();
        EXPECT_NE(answer.find("\"ok\":true"), std::string::npos) << answer;
        EXPECT_EQ(game.Wait(), 0) << "ran its quit hooks and ended";
        EXPECT_LT(eng::Json::Parse(answer)["frame"].asInt(), 1'000'000) << "stopped, not run to the end";
    }
    // Waiting for the next command counts too.
    Game idle(dir / "prefs.db");
    idle.Ask("frames 1");
    idle.Signal(SIGTERM);
    EXPECT_EQ(idle.Wait(), 0);
}

TEST(GameProcess, LargeAndOddInputIsQuotedShortAndWhole) {
    testsupport::TempDir dir;
    Game game(dir / "prefs.db");
    const std::string huge(16 * 1024 * 1024, '9');
    struct Case {
        std::string line;
        std::string quoted;  // what the error must contain
    };
    using namespace std::string_literals;
    // Quotes are cut at 200 characters, not bytes: 修 takes three bytes but counts as one, leaving
    // room for 199 x. The s suffix keeps the text after a NUL, and \000 ends after three octal
    // digits, so the 2 is a character of its own. Backslashes are doubled because the raw JSON
    // answer is searched.
    const Case cases[] = {
        {"frames " + huge, "not an integer for N: " + std::string(200, '9') + "…"},
        {std::string(5000, 'x'), "unknown command: " + std::string(200, 'x') + "…"},
        {"frames 1\0002"s, "not an integer for N: 1\\\\x002"},
        {"nosuch\0command"s, "unknown command: nosuch\\\\x00command (try help)"},
        {"修" + std::string(300, 'x'), "unknown command: 修" + std::string(199, 'x') + "…"},
    };
    for (const Case& c : cases) {
        // The first line holds over 16 million characters, too many for a trace.
        SCOPED_TRACE(c.line.substr(0, 20));
        const std::string answer = game.Ask(c.line);
        EXPECT_LT(answer.size(), 400u);
        EXPECT_NE(answer.find("\"ok\":false"), std::string::npos) << answer;
        EXPECT_NE(answer.find(c.quoted), std::string::npos) << answer;
    }
    EXPECT_NE(game.Ask("frames 1").find("\"ok\":true"), std::string::npos) << "and the game goes on";
    game.Ask("quit");
    EXPECT_EQ(game.Wait(), 0);
}
