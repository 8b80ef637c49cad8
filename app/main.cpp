// The desktop executable: parses the flags, boots the engine with the game's content, and runs either
// the real-time loop or the automation driver.
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "app/CommandLine.h"
#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/automation/AutomationDriver.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/NotificationPlugin.h"
#include "engine/ui/UiSample.h"
#include "game/automation/GameCommands.h"
#include "game/utils/LocalTime.h"

namespace {
// A type that the language lets a signal handler write; both run loops poll it.
volatile std::sig_atomic_t stopSignal = 0;
void OnSignal(int) {
    stopSignal = 1;
    eng::AutomationDriver::NoteStopSignal();
}

// Without SA_RESTART, so that a read of the next command that is waiting for input ends too.
void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// Runs one command per line until the input ends, the engine wants to quit or a stop signal
// arrives. The result is 0 whatever the answers say.
int RunAutomation(eng::Engine& engine, std::istream& in) {
    std::string line;
    while (!engine.ShouldQuit() && !stopSignal && std::getline(in, line)) {
        // Blank lines and # comments get no answer line.
        if (line.empty() || line[0] == '#') continue;
        std::string answer = engine.automation()->Execute(line);
        std::fwrite(answer.data(), 1, answer.size(), stdout);
        std::fputc('\n', stdout);
        // A piped stdout is fully buffered, so without the flush a program waiting for this answer
        // before its next command would hang.
        std::fflush(stdout);
        if (stopSignal) break;
    }
    return 0;
}

int RunRealTime(eng::Engine& engine) {
    using clock = std::chrono::steady_clock;
    const auto frame = std::chrono::microseconds(16'667);
    auto next = clock::now();
    while (!engine.ShouldQuit() && !stopSignal) {
        engine.Iterate();
        // Headless play has no vsync to pace it; a window's swap paces itself and this rarely waits.
        next += frame;
        // After a 5 ms frame this sleeps for about 11.7 ms. After a 40 ms frame the deadline has
        // passed and restarts from now, so the loop does not rush later frames to catch up.
        auto now = clock::now();
        if (next > now)
            std::this_thread::sleep_until(next);
        else
            next = now;
    }
    return 0;
}
}  // namespace

// Exits with 2 for a bad flag or an unreadable script, 1 when the engine does not start.
int main(int argc, char** argv) {
    app::CommandLine cl;
    if (auto error = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), cl)) {
        std::fprintf(stderr, "repairshop: %s\n%s", error->c_str(), app::Usage());
        return 2;
    }
    if (cl.help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    // Declared at this level so that it stays open while RunAutomation reads it.
    std::ifstream script;
    if (!cl.scriptPath.empty()) {
        script.open(cl.scriptPath);
        if (!script) {
            std::fprintf(stderr, "repairshop: cannot read script %s\n", cl.scriptPath.c_str());
            return 2;
        }
    }
    // Installed before the engine starts, so a signal during start-up is remembered and ends the
    // run at the loop's first check.
    CatchStopSignals();

#ifndef NDEBUG
    cl.engine.developmentBuild = true;
#endif
    eng::DesktopNotificationPlugin::Desktop().SetOpenedFrom(cl.openedFrom);
    LocalTime::SetClockStart(cl.clockStart);
    eng::Engine engine(cl.engine);
    if (!engine.Init()) return 1;
    content::RegisterAll();
    game::GameCommands::Register();
    eng::UiSample::RegisterScene();
    eng::SceneManager::LoadScene(cl.uiSample ? eng::UiSample::SCENE : content::FirstScene());

    int code = 0;
    // A script path implies automation, as the parser sets both; without a path the commands come
    // from standard input.
    if (cl.engine.automation)
        code = cl.scriptPath.empty() ? RunAutomation(engine, std::cin) : RunAutomation(engine, script);
    else
        code = RunRealTime(engine);
    engine.Quit();
    return code;
}
