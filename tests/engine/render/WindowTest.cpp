// The game window (SDL's offscreen video driver under test, a real display on a desktop): it opens
// with a GL ES 3 context, shows the frame, and closing it runs the quit hooks.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TempDir.h"

using namespace eng;

namespace {
bool quitHookRan = false;
class QuitWatcher : public Behaviour {
protected:
    void OnApplicationQuit() override { quitHookRan = true; }
};
}  // namespace

TEST(WindowTest, OpensDrawsAndClosingRunsTheQuitHooks) {
    testsupport::TempDir folder;
    EngineConfig cfg;
    cfg.prefsPath = folder / "prefs.db";
    cfg.virtualClock = true;
    Engine engine(cfg);
    ASSERT_TRUE(engine.Init());
    ASSERT_NE(engine.window(), nullptr);
    EXPECT_TRUE(engine.renderer().hasGL());
    EXPECT_EQ(Screen::width(), engine.window()->drawableWidth());
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);

    auto* cam = GameObject::Create("cam");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = vec4(0, 1, 0, 1);
    GameObject::Create("watcher")->AddComponent<QuitWatcher>();
    engine.Iterate();
    auto shot = engine.renderer().CaptureScreen();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 1280);
    EXPECT_NEAR(shot->GetPixel(640, 360).g, 1, 0.01);
    std::filesystem::create_directories("render-test-output");
    shot->SavePNG("render-test-output/window.png");

    // A click at the window's top-left area arrives as finger 0 with the origin at the bottom left.
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.state = SDL_PRESSED;
    click.button.x = 10;
    click.button.y = 20;
    click.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&click);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&key);
    engine.Iterate();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, vec2(10, 720 - 1 - 20));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));

    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    EXPECT_FALSE(engine.ShouldQuit());
    engine.Iterate();
    EXPECT_TRUE(engine.ShouldQuit());
    EXPECT_FALSE(quitHookRan);
    engine.Quit();
    EXPECT_TRUE(quitHookRan);
}
