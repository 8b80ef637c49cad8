#include "engine/Engine.h"

#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/automation/AutomationDriver.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Http.h"
#include "engine/platform/Prefs.h"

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
    store = std::make_unique<Prefs>(prefsPath);
    world->SetService<Prefs>(store.get());
    Device::SetIdentifierFolder(std::filesystem::path(prefsPath).parent_path().string());

    sound = std::make_unique<AudioSystem>(cfg.headless ? AudioOutput::Null : AudioOutput::Device);
    world->SetService<AudioSystem>(sound.get());
    world->AddSubsystem(sound.get());

    web = std::make_unique<Http>(HttpSettings{.caFile = cfg.webCaFile});
    world->SetService<Http>(web.get());
    world->AddSubsystem(web.get());

    if (cfg.automation) {
        driver = std::make_unique<AutomationDriver>();
        world->SetService<AutomationDriver>(driver.get());
        RegisterEngineCommands();
    }
    // The store flushes last in the frame, after everything else had its say.
    world->AddSubsystem(store.get());
    initialized = true;
    return true;
}

void Engine::Iterate() {
    if (!initialized || quit) return;
    world->Iterate();
}

bool Engine::ShouldQuit() const {
    return quit || (world && world->quitRequestedFlag()) || (driver && driver->quitRequested());
}

void Engine::Quit() {
    if (!initialized || quit) return;
    quit = true;
    world->Quit();
    // Objects go first: their destruction hooks may still read or write the store.
    world.reset();
    web.reset();
    sound.reset();
    store.reset();
    driver.reset();
}

}  // namespace eng
