/*
 * Starts, runs and shuts down the engine's systems around one Runtime. Init creates the systems
 * and registers them with the Runtime as services and as per-frame subsystems, Iterate runs one
 * frame, and Quit tears everything down. The Engine owns the systems and the Runtime gets plain
 * pointers to them, so the Runtime has to be destroyed before the systems it points to. After Quit
 * the object stays finished, and another run needs a new Engine.
 */
#include "engine/Engine.h"

#include <cstdlib>
#include <filesystem>

#include "engine/MeshColliders.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/AutomationDriver.h"
#include "engine/automation/EngineCommands.h"
#include "engine/automation/InputCommands.h"
#include "engine/automation/MemoryCommands.h"
#include "engine/automation/UiCommands.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Device.h"
#include "engine/platform/Http.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/StoreLock.h"
#include "engine/platform/egl/OffscreenContext.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/ui/FrameStatsOverlay.h"

namespace eng {

Engine::Engine(EngineConfig config) : cfg(std::move(config)) {}

Engine::~Engine() {
    Quit();
}

bool Engine::Init() {
    if (initialized) return true;
    RuntimeConfig rc;
    rc.virtualClock = cfg.virtualClock;
    rc.frameTime = cfg.frameTime;
    rc.seed = cfg.seed;
    rc.developmentBuild = cfg.developmentBuild;
    world = std::make_unique<Runtime>(rc);

    std::string prefsPath = cfg.prefsPath.empty() ? DefaultPrefsPath() : cfg.prefsPath;
    {
        // The error code keeps a failure here from throwing. A bare file name has an empty parent
        // path, so there is nothing to create.
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::path(prefsPath).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    }
    std::string holder;
    storeLock = StoreLock::Acquire(prefsPath, &holder);
    if (!storeLock) {
        // Two games on one store would each overwrite the other's progress with its own.
        Log::Error("Another game (" + holder + ") is already running on the store " + prefsPath +
                   "; this one does not start.");
        world.reset();
        return false;
    }
    // Opened only once the lock is held, so that nothing is read from a store that another game is
    // still writing.
    store = std::make_unique<Prefs>(prefsPath);
    world->SetService<Prefs>(store.get());
    Device::SetIdentifierFolder(std::filesystem::path(prefsPath).parent_path().string());

    // Headless and automated runs get the null output and need no sound device.
    sound = std::make_unique<AudioSystem>(cfg.headless || cfg.automation ? AudioOutput::Null
                                                                         : AudioOutput::Device);
    world->SetService<AudioSystem>(sound.get());
    world->AddSubsystem(sound.get());

    physicsWorld = std::make_unique<PhysicsWorld>();
    InstallMeshColliderSource();
    world->SetService<PhysicsWorld>(physicsWorld.get());
    world->AddSubsystem(physicsWorld.get());

    web = std::make_unique<Http>(HttpSettings{.caFile = cfg.webCaFile});
    world->SetService<Http>(web.get());
    world->AddSubsystem(web.get());
    if (!InitGraphicsAndInput()) {
        // The Runtime goes first because it holds pointers to the others, and the lock goes after
        // the store it guards. Since initialized is still false, a later Quit does nothing.
        world.reset();
        web.reset();
        store.reset();
        storeLock.reset();
        return false;
    }

    // Comes after the graphics setup because the input commands take a reference to the renderer.
    if (cfg.automation) {
        driver = std::make_unique<AutomationDriver>();
        world->SetService<AutomationDriver>(driver.get());
        EngineCommands::Register(*driver, *store, cfg.frameTime);
        UiCommands::Register(*driver);
        InputCommands::Register(*driver, *frameRenderer);
        MemoryCommands::Register(*driver, *store);
    }
    // The store flushes last in the frame, after everything else had its say.
    world->AddSubsystem(store.get());
    initialized = true;
    return true;
}

// A window unless headless; headless with --render an offscreen context; otherwise no GL at all.
bool Engine::InitGraphicsAndInput() {
    GraphicsContext* context = nullptr;
    // The configured size holds for offscreen and headless runs. A window replaces it below with
    // its drawable size, which can differ from the requested size on high-density displays.
    Screen::SetResolution(cfg.screenWidth, cfg.screenHeight);
    Screen::SetDpi(Screen::DEFAULT_DPI);
    Input::Reset();
    std::string error;
    if (!cfg.headless) {
        WindowSettings ws;
        ws.width = cfg.screenWidth;
        ws.height = cfg.screenHeight;
        windowBackend = SdlWindow::Create(ws, &error);
        if (!windowBackend) {
            Log::Error("Cannot open the game window: " + error + " (use --headless without a display)");
            return false;
        }
        Screen::SetResolution(windowBackend->drawableWidth(), windowBackend->drawableHeight());
        context = windowBackend.get();
    } else if (cfg.render) {
        offscreen = OffscreenContext::Create(cfg.screenWidth, cfg.screenHeight, &error);
        if (!offscreen) {
            Log::Error("Cannot make an offscreen GL context for --render: " + error);
            return false;
        }
        context = offscreen.get();
    }
    if (context != nullptr) Log::Info("Graphics: " + context->description());
    // Without a window or offscreen context the renderer is still made, with a null context, so
    // the service exists in all modes. The input system likewise gets a null window when headless.
    frameRenderer = std::make_unique<Renderer>(context);
    input = std::make_unique<InputSystem>(windowBackend.get());
    world->SetService<Renderer>(frameRenderer.get());
    world->AddSubsystem(input.get());
    world->AddSubsystem(frameRenderer.get());
    if (cfg.developmentBuild && context != nullptr && std::getenv("REPAIRSHOP_FRAME_STATS") != nullptr)
        FrameStatsOverlay::Install();
    return true;
}

void Engine::Iterate() {
    if (!initialized || quit) return;
    world->Iterate();
}

bool Engine::ShouldQuit() const {
    // The pointers are tested because this may be called before Init. It only reports the wish to
    // stop, and the caller still has to call Quit.
    return quit || (world && world->quitRequestedFlag()) || (driver && driver->quitRequested());
}

void Engine::Quit() {
    if (!initialized || quit) return;
    // Set before the teardown, so that a nested call, or the later one from the destructor,
    // returns at once.
    quit = true;
    world->Quit();
    // Objects go first: their destruction hooks may still read or write the store.
    world.reset();
    web.reset();
    physicsWorld.reset();
    sound.reset();
    input.reset();
    // The renderer goes before the contexts it draws with, and the input system before the window
    // it was given.
    frameRenderer.reset();
    offscreen.reset();
    windowBackend.reset();
    store.reset();
    // Released after the store is closed, so another game cannot open it while this one still has
    // it.
    storeLock.reset();
    driver.reset();
}

}  // namespace eng
