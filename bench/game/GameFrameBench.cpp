// Whole frames of the real game on its screens: the title, the job list, the garage hub, the parts
// shop and a part's order popup over it, the tools shop, the watch-ads popup over the hub, the repair
// overview with the job's car on the lift, the view of one area of the car, and the test drive. One
// frame is everything the game's loop does (input, physics steps, behaviours and frame tasks, the state
// machine, UI layout, audio on the null device, the store's flush) and, in the `render` variants,
// drawing on the software rasterizer through a surfaceless EGL context, as `--headless --render` runs
// the game, until the picture is finished. The screen is 1280 x 720 unless `--screen=WxH` says
// otherwise; `--shades=drawn` draws popups' shades instead of folding them, `--plain=sampled` samples
// plain colour and one-coloured sprites from their textures. The drawn variants also
// count, for the last frame, the draw calls of the cameras and of the UI, the state changes, the
// triangles and the overdraw (fragments shaded per screen pixel, read from the renderer's overdraw
// view in one extra frame).
//
// The game is booted as the executable boots it (the engine, content::RegisterAll, the first scene)
// with a fresh store, and each screen is reached the way a player reaches it, through the automation
// driver's taps: past the loading screen to the title, into the job list, back to the hub, the shops
// and popups, a job accepted, one area of its car, the analysis popup's test drive. The player has seen the
// tutorial and done three jobs, so that the offers are ordinary ones. The virtual clock steps 1/60 s a frame,
// as the game plays at 60 frames a second.
//
// llvmpipe starts a thread per core unless told otherwise; LP_NUM_THREADS is 2 here (as on a small CI
// machine) unless it is set already, and the value is printed with the context.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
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
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasRenderer.h"
#include "game/automation/GameCommands.h"
#include "game/economy/GlobalData.h"

namespace {

// The screens in the order a player reaches them in one run.
enum class Screen {
    Title,
    JobList,
    Hub,
    PartsShop,
    OrderPart,
    ToolsShop,
    WatchAds,
    Overview,
    AreaView,
    Drive
};

const char* StateName(Screen s) {
    switch (s) {
        case Screen::Title:
            return "TitleState";
        case Screen::JobList:
            return "ChooseJobState";
        case Screen::Hub:
            return "GarageState";
        case Screen::PartsShop:
            return "PartsShopState";
        case Screen::OrderPart:
            return "OrderPartState";
        case Screen::ToolsShop:
            return "ToolsShopState";
        case Screen::WatchAds:
            return "WatchXAdsPopUpState";
        case Screen::Overview:
        case Screen::AreaView:
            return "RepairCarOverviewState";
        case Screen::Drive:
            return "TestDriveState";
    }
    return "";
}

int screenWidth = 1280, screenHeight = 720;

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
        cfg.screenWidth = screenWidth;
        cfg.screenHeight = screenHeight;
        cfg.prefsPath = (folder / "prefs.db").string();
        engine = std::make_unique<eng::Engine>(cfg);
        if (!engine->Init()) throw std::runtime_error("the engine did not start");
        content::RegisterAll();
        game::GameCommands::Register();
        eng::SceneManager::LoadScene(content::FirstScene());
        Run("prefs set-int tutorial.show 1");
        Run("prefs set-int jobs.done 3");
        Run("wait 16");
        Expect(Screen::Title);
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
        // The taps from each screen to the next, as a player makes them.
        static const std::vector<std::vector<std::string>> road = {
            {"tap-ui startButton", "frames 5"},
            {"tap-ui backButton", "frames 5"},
            {"tap-ui shopButton", "frames 10"},
            {"tap-ui PartShopItem", "frames 5"},
            {"tap-ui backButton", "frames 5", "tap-ui backButton", "frames 5", "tap-ui toolsButton",
             "frames 10"},
            {"tap-ui backButton", "frames 5", "tap-ui addCoinsButton", "frames 5"},
            {"tap-ui returnButton", "frames 5", "tap-ui jobsButton", "frames 10", "tap-ui reviewButton",
             "frames 3", "tap-ui acceptButton", "frames 2", "wait 2.5"},
            {"tap-part WHEEL", "wait 1.5"},
            {"tap-ui backButton", "wait 1", "tap-ui analizeButton", "frames 3", "tap-ui testDriveButton",
             "frames 2", "wait 3"},
        };
        while (screen != target) {
            if (static_cast<int>(screen) > static_cast<int>(target) || screen == Screen::Drive) return false;
            for (const std::string& command : road[static_cast<std::size_t>(screen)])
                Run(command == "tap-part WHEEL" ? "tap-part " + ShownWheel() : command);
            Expect(static_cast<Screen>(static_cast<int>(screen) + 1));
            // The job never runs out during a measurement.
            if (screen == Screen::Overview) Gameplay::GlobalData::currentJob->timeLimitInSeconds = 1e9f;
            if (screen == Screen::Drive) StartDriving();
        }
        return true;
    }

    void Drive(benchmark::State& state) {
        driver->Frame(state, [&] { engine->Iterate(); });
    }
    float speed() const { return driver->speed(); }

private:
    // A wheel of the car on the lift, which a tap from the whole-car view can reach.
    std::string ShownWheel() {
        const nlohmann::json car = Run("car");
        for (const auto& part : car["parts"])
            if (part.value("shown", false) && part.value("slot", "").rfind("Wheel", 0) == 0)
                return part.value("name", "");
        throw std::runtime_error("the car on the lift shows no wheel");
    }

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

// What the last frame drew, and the overdraw of one more frame drawn in the overdraw view: the mean
// of the fragments shaded per screen pixel (a covered camera's pixels count as not shaded).
void DrawnFigures(benchmark::State& state, eng::Engine& engine) {
    eng::Renderer& renderer = engine.renderer();
    const eng::RenderStats st = renderer.lastFrameStats();
    state.counters["drawCalls3D"] = st.drawCalls;
    state.counters["drawCallsUI"] = st.overlayDrawCalls;
    state.counters["stateChanges"] = st.stateChanges() + st.overlayStateChanges;
    state.counters["triangles"] = st.triangles + st.overlayTriangles;
    state.counters["cameras"] = st.cameras;
    // Cameras drawn with the tint of a popup's shade folded into them (the shade not drawn).
    state.counters["camerasTinted"] = st.camerasTinted;
    // Renderers left out as lying wholly inside a closed opaque shell (the car's parts in its body).
    state.counters["hiddenInside"] = st.hiddenInside;
    state.counters["occluded"] = st.occluded;
    // Shares of the cameras' triangles lit at their vertices, and drawn with their back faces left out.
    if (st.triangles > 0) {
        state.counters["litAtVertices"] = static_cast<double>(st.trianglesLitAtVertices) / st.triangles;
        state.counters["oneSided"] = static_cast<double>(st.trianglesOneSided) / st.triangles;
    }
    renderer.SetOverdrawView(true);
    engine.Iterate();
    renderer.SetOverdrawView(false);
    auto picture = renderer.CaptureScreen();
    if (!picture) return;
    const auto& pixels = picture->rawData();
    double shaded = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) shaded += pixels[i];
    state.counters["overdraw"] = shaded / static_cast<double>(pixels.size() / 4);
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
    if (render) DrawnFigures(state, g->eng());
    if (screen == Screen::Drive) state.counters["kmh"] = g->speed();
}

void Register(const char* name, Screen screen, bool render) {
    auto* b = benchmark::RegisterBenchmark(name, BM_GameFrame, screen, render);
    b->Unit(render ? benchmark::kMillisecond : benchmark::kMicrosecond);
    // The main thread mostly waits for the rasterizer's threads: count the wall clock, not its CPU time.
    if (render) b->UseRealTime();
}

// Takes argument i out of the list the benchmark library reads.
void DropArg(int& argc, char** argv, int i) {
    for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
    --argc;
}

// `--screen=WxH` is ours; everything else goes to the benchmark library.
bool TakeScreenFlag(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("--screen=", 0) != 0) continue;
        if (std::sscanf(arg.c_str() + 9, "%dx%d", &screenWidth, &screenHeight) != 2 || screenWidth < 1 ||
            screenHeight < 1)
            return false;
        DropArg(argc, argv, i);
        return true;
    }
    return true;
}

// `--shades=drawn` draws popups' shades over the whole screen as quads instead of folding them into
// the colours under them; `--plain=sampled` samples the atlas's white and one-coloured sprites instead
// of drawing plain colour: the same build measured both ways.
void TakeDrawingFlags(int& argc, char** argv) {
    for (int i = 1; i < argc;) {
        std::string flag = argv[i];
        if (flag == "--shades=drawn")
            eng::CanvasRenderer::SetShadeFolding(false);
        else if (flag == "--plain=sampled")
            eng::CanvasRenderer::SetPlainColour(false);
        else {
            ++i;
            continue;
        }
        DropArg(argc, argv, i);
    }
}

}  // namespace

int main(int argc, char** argv) {
    setenv("LP_NUM_THREADS", "2", 0);
    eng::Log::SetStderrEnabled(false);
    TakeDrawingFlags(argc, argv);
    if (!TakeScreenFlag(argc, argv)) {
        std::fprintf(stderr, "--screen wants WxH, for example --screen=1920x1080\n");
        return 1;
    }
    // Five repetitions of at least a second each and their aggregates, unless the command line says
    // otherwise (a quick look: --benchmark_min_time=0.1 --benchmark_repetitions=1).
    std::vector<char*> args(argv, argv + argc);
    std::string defaults[] = {"--benchmark_min_time=1", "--benchmark_repetitions=5",
                              "--benchmark_report_aggregates_only=true"};
    for (auto& d : defaults) {
        std::string flag = d.substr(0, d.find('='));
        bool given = std::any_of(args.begin() + 1, args.end(),
                                 [&](const char* a) { return std::string(a).rfind(flag, 0) == 0; });
        if (!given) args.push_back(d.data());
    }
    argc = static_cast<int>(args.size());
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::AddCustomContext("LP_NUM_THREADS", std::getenv("LP_NUM_THREADS"));
    benchmark::AddCustomContext("screen", std::to_string(screenWidth) + "x" + std::to_string(screenHeight));
    // Logic first, then drawing; within each, the player's order, so that one game serves every screen.
    struct Entry {
        const char* name;
        Screen screen;
    };
    const Entry screens[] = {
        {"title", Screen::Title},         {"jobList", Screen::JobList},     {"hub", Screen::Hub},
        {"partsShop", Screen::PartsShop}, {"orderPart", Screen::OrderPart}, {"toolsShop", Screen::ToolsShop},
        {"watchAds", Screen::WatchAds},   {"overview", Screen::Overview},   {"areaView", Screen::AreaView},
        {"drive", Screen::Drive}};
    std::vector<std::string> names;
    for (bool render : {false, true})
        for (const Entry& e : screens)
            names.push_back(std::string("GameFrame/") + e.name + (render ? "/render" : "/logic"));
    std::size_t n = 0;
    for (bool render : {false, true})
        for (const Entry& e : screens) Register(names[n++].c_str(), e.screen, render);
    benchmark::RunSpecifiedBenchmarks();
    running.reset();
    benchmark::Shutdown();
    return 0;
}
