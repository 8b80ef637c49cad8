#pragma once
// The one owner of the engine's services, driven by a desktop main loop and an Android activity alike
// through Init, Iterate and Quit. Init sets them up in this order: runtime (objects, scenes, time) ->
// the store's lock and the preferences store -> audio -> physics -> web client -> window or offscreen GL
// context -> renderer -> input -> automation driver; the store is the last subsystem of the frame, so it
// flushes after everything else. Quit runs the quit hooks and destroys the objects first (their hooks
// may still use the store), then web client, physics, audio, input, renderer, GL context, store, lock
// and driver.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Runtime.h"

namespace eng {

class Prefs;
class StoreLock;
class Http;
class AudioSystem;
class PhysicsWorld;
class AutomationDriver;
class GraphicsContext;
class SdlWindow;
class OffscreenContext;
class Renderer;
class InputSystem;

struct EngineConfig {
    bool headless = false;
    bool render = false;  // headless with an offscreen GL context
    bool automation = false;
    bool virtualClock = false;
    double frameTime = 1.0 / 60.0;
    std::optional<std::uint32_t> seed;
    std::string prefsPath;  // empty: the user's data folder
    int screenWidth = 1280;
    int screenHeight = 720;
    bool developmentBuild = false;
    std::string webCaFile;  // trusted certificates of the web client; empty: the system's
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // False when the engine cannot run: no window or GL context, or another game holds the store.
    bool Init();
    void Iterate();
    // Runs the quit hooks, saves the store and tears the services down. Safe to call twice.
    void Quit();
    bool ShouldQuit() const;

    const EngineConfig& config() const { return cfg; }
    Runtime& runtime() { return *world; }
    Prefs& prefs() { return *store; }
    Http& http() { return *web; }
    AudioSystem& audio() { return *sound; }
    PhysicsWorld& physics() { return *physicsWorld; }
    AutomationDriver* automation() { return driver.get(); }
    // The window, when not headless; the renderer always (it draws nothing without a GL context).
    SdlWindow* window() { return windowBackend.get(); }
    Renderer& renderer() { return *frameRenderer; }

private:
    bool InitGraphicsAndInput();

    EngineConfig cfg;
    std::unique_ptr<Runtime> world;
    std::unique_ptr<StoreLock> storeLock;  // released after the store is closed
    std::unique_ptr<Prefs> store;
    std::unique_ptr<AudioSystem> sound;
    std::unique_ptr<PhysicsWorld> physicsWorld;
    std::unique_ptr<Http> web;
    std::unique_ptr<SdlWindow> windowBackend;
    std::unique_ptr<OffscreenContext> offscreen;
    std::unique_ptr<Renderer> frameRenderer;
    std::unique_ptr<InputSystem> input;
    std::unique_ptr<AutomationDriver> driver;
    bool initialized = false;
    bool quit = false;
};

}  // namespace eng
