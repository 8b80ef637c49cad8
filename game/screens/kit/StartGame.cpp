#include "game/screens/kit/StartGame.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/UiNode.h"
#include "game/core/LoadMainSceneAdditively.h"
#include "game/core/StateMachineManager.h"
#include "game/screens/kit/LoadingState.h"

using Common::Managers::Manager;
using Common::Managers::StateMachineManager;

namespace {
// The loading screen's look, built here since its own screen comes with the main scene.
eng::GameObject* WaitScreen() {
    const eng::vec4 backdrop{0.2f, 0.45f, 0.5f, 1};
    const eng::vec4 light{0.98f, 0.98f, 0.96f, 1};
    eng::GameObject* canvas = eng::ui::CreateCanvas("StoreWaitCanvas");
    using eng::UiNode;
    UiNode("StoreWaitScreen")
        .Stretch()
        .Panel(backdrop)
        .Child(UiNode("Title").Anchor({0.5f, 0.6f}).Size(900, 200).Label("修车铺", 120, light))
        .Child(UiNode("LoadingText").Anchor({0.5f, 0.35f}).Size(900, 100).Label("加载中…", 48, light))
        .Build(canvas->transform());
    return canvas;
}
}  // namespace

void StartGame::Awake() {
    if (eng::Prefs::Instance().ready())
        LoadMainScene();
    else
        waitScreen = WaitScreen();
}

void StartGame::Update() {
    if (loading || !eng::Prefs::Instance().ready()) return;
    // Gone before the main scene's screens look for their canvas.
    if (auto* screen = waitScreen.Get()) eng::Object::Destroy(screen);
    LoadMainScene();
}

void StartGame::LoadMainScene() {
    loading = true;
    auto* loader = gameObject()->AddComponent<LoadMainSceneAdditively>();
    loader->onLoaded = [this] { OnMainSceneLoaded(); };
}

void StartGame::OnMainSceneLoaded() {
    Manager::Get<StateMachineManager>()->SetState<LoadingState>();
    // Destruction waits for the end of the frame, so the loader reports only once.
    eng::Object::Destroy(gameObject());
}
