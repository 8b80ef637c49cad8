// Whole frames of the real game on four of its screens: the garage hub, the job list, the repair
// overview with the job's car on the lift, and the test drive of that car. One frame is everything the
// game's loop does (input, physics steps, behaviours and frame tasks, the state machine, UI layout,
// audio on the null device, the store's flush) and, in the `render` variants, drawing at 1280 x 720 on
// the software rasterizer through a surfaceless EGL context, as `--headless --render` runs the game,
// until the picture is finished.
//
// The game is booted as the executable boots it (the engine, content::RegisterAll, the first scene)
// with a fresh store, and each screen is reached the way a player reaches it, through the automation
// driver's taps: past the loading and title screens, into the job list, back to the hub, a job
// accepted, the analysis popup's test drive. The player has seen the tutorial and done three jobs, so
// that the offers are ordinary ones. The virtual clock steps 1/60 s a frame, as the game plays at 60
// frames a second.
//
// llvmpipe starts a thread per core unless told otherwise; LP_NUM_THREADS is 2 here (as on a small CI
// machine) unless it is set already, and the value is printed with the context.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/drive/CircleDriver.h"
#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/automation/AutomationDriver.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "game/automation/GameCommands.h"
#include "game/economy/GlobalData.h"

namespace {

// The screens in the order a player reaches them in one run.
enum class Screen { JobList, Hub, Overview, Drive };

const char* StateName(Screen s) {
    switch (s) {
        case Screen::JobList:
            return "ChooseJobState";
        case Screen::Hub:
            return "GarageState";
        case Screen::Overview:
            return "RepairCarOverviewState";
        case Screen::Drive:
            return "TestDriveState";
    }
    return "";
}

class Game {
public:
    explicit Game(bool render) : rendering(render) {
        std::string pattern = (std::filesystem::temp_directory_path() / "repairshop-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        eng::EngineConfig cfg;
        cfg.headless = true;
        cfg.render = render;
        cfg.automation = true;
        cfg.virtualClock = true;
        cfg.seed = 5;
        cfg.prefsPath = (folder / "prefs.db").string();
        engine = std::make_unique<eng::Engine>(cfg);
        if (!engine->Init()) throw std::runtime_error("the engine did not start");
        content::RegisterAll();
        game::GameCommands::Register();
        eng::SceneManager::LoadScene(content::FirstScene());
        Run("prefs set-int tutorial.show 1");
        Run("prefs set-int jobs.done 3");
        Run("wait 16");
        Run("tap-ui startButton");
        Run("frames 5");
        Expect(Screen::JobList);
    }
    ~Game() {
        // The job and the workshop outlive screens by design; they must not outlive the engine.
        Gameplay::GlobalData::currentJob.reset();
        Gameplay::GlobalData::repairCarScene.reset();
        engine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool renders() const { return rendering; }
    Screen at() const { return screen; }
    eng::Engine& eng() { return *engine; }

    nlohmann::json Run(const std::string& line) {
        auto answer = nlohmann::json::parse(engine->automation()->Execute(line));
        if (!answer.value("ok", false)) throw std::runtime_error(line + ": " + answer.dump());
        return answer;
    }

    // One step along the player's road; false once the road has passed `target`.
    bool AdvanceTo(Screen target) {
        while (screen != target) {
            if (static_cast<int>(screen) > static_cast<int>(target)) return false;
            switch (screen) {
                case Screen::JobList:
                    Run("tap-ui backButton");
                    Run("frames 5");
                    Expect(Screen::Hub);
                    break;
                case Screen::Hub:
                    Run("tap-ui jobsButton");
                    Run("frames 10");
                    Run("tap-ui reviewButton");
                    Run("frames 3");
                    Run("tap-ui acceptButton");
                    Run("frames 2");
                    Run("wait 2.5");
                    Expect(Screen::Overview);
                    // The job never runs out during a measurement.
                    Gameplay::GlobalData::currentJob->timeLimitInSeconds = 1e9f;
                    break;
                case Screen::Overview:
                    Run("tap-ui analizeButton");
                    Run("frames 3");
                    Run("tap-ui testDriveButton");
                    Run("frames 2");
                    Run("wait 3");
                    Expect(Screen::Drive);
                    StartDriving();
                    break;
                case Screen::Drive:
                    break;
            }
        }
        return true;
    }

    void Drive(benchmark::State& state) {
        driver->Frame(state, [&] { engine->Iterate(); });
    }
    float speed() const { return driver->speed(); }

private:
    void Expect(Screen s) {
        auto answer = Run("state");
        if (answer["current"] != StateName(s))
            throw std::runtime_error(std::string("expected ") + StateName(s) + ", the game is at " +
                                     answer.dump());
        screen = s;
    }

    void StartDriving() {
        driver = std::make_unique<CircleDriver>(*eng::FindObjectOfType<TestDriveState>());
        for (int i = 0; i < 180; ++i) engine->Iterate();  // up to speed
    }

    bool rendering;
    std::filesystem::path folder;
    std::unique_ptr<eng::Engine> engine;
    Screen screen = Screen::JobList;
    std::unique_ptr<CircleDriver> driver;
};

// One game at a time (the engine allows one runtime); a benchmark that needs an earlier screen than
// the current one, or the other mode, boots a fresh game.
std::unique_ptr<Game> running;

Game& Reach(Screen screen, bool render) {
    if (running && (running->renders() != render || !running->AdvanceTo(screen))) running.reset();
    if (!running) {
        running = std::make_unique<Game>(render);
        running->AdvanceTo(screen);
    }
    return *running;
}

void BM_GameFrame(benchmark::State& state, Screen screen, bool render) {
    Game* g = nullptr;
    try {
        g = &Reach(screen, render);
    } catch (const std::exception& e) {
        running.reset();
        state.SkipWithError(e.what());
        return;
    }
    for (auto _ : state) {
        if (screen == Screen::Drive)
            g->Drive(state);
        else
            g->eng().Iterate();
        if (render) glFinish();  // the picture finished, as a swap would wait for it
    }
    state.counters["objects"] = static_cast<double>(g->eng().runtime().objectCount());
    state.counters["behaviours"] = static_cast<double>(g->eng().runtime().behaviourCount());
    if (render) {
        const eng::RenderStats& st = g->eng().renderer().lastFrameStats();
        state.counters["drawCalls"] = st.drawCalls;
        state.counters["triangles"] = st.triangles;
    }
    if (screen == Screen::Drive) state.counters["kmh"] = g->speed();
}

void Register(const char* name, Screen screen, bool render) {
    auto* b = benchmark::RegisterBenchmark(name, BM_GameFrame, screen, render);
    b->Unit(render ? benchmark::kMillisecond : benchmark::kMicrosecond)
        ->MinTime(1.0)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    // The main thread mostly waits for the rasterizer's threads: count the wall clock, not its CPU time.
    if (render) b->UseRealTime();
}

}  // namespace

int main(int argc, char** argv) {
    setenv("LP_NUM_THREADS", "2", 0);
    eng::Log::SetStderrEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::AddCustomContext("LP_NUM_THREADS", std::getenv("LP_NUM_THREADS"));
    // Logic first, then drawing; within each, the player's order, so that one game serves four screens.
    Register("GameFrame/jobList/logic", Screen::JobList, false);
    Register("GameFrame/hub/logic", Screen::Hub, false);
    Register("GameFrame/overview/logic", Screen::Overview, false);
    Register("GameFrame/drive/logic", Screen::Drive, false);
    Register("GameFrame/jobList/render", Screen::JobList, true);
    Register("GameFrame/hub/render", Screen::Hub, true);
    Register("GameFrame/overview/render", Screen::Overview, true);
    Register("GameFrame/drive/render", Screen::Drive, true);
    benchmark::RunSpecifiedBenchmarks();
    running.reset();
    benchmark::Shutdown();
    return 0;
}
