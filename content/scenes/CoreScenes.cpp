#include "content/scenes/CoreScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "game/core/CanvasManager.h"
#include "game/core/CommonUIManager.h"
#include "game/core/LoadLevelState.h"
#include "game/core/LoadingState.h"
#include "game/core/ScreenOrientationManager.h"
#include "game/core/StartGame.h"
#include "game/core/StateMachineManager.h"
#include "game/screens/frontend/TitleState.h"

namespace content::scenes {

namespace {
using namespace Common::Managers;

template <class M>
M* AddManager(eng::GameObject* root, const char* name) {
    return eng::GameObject::Create(name, root->transform())->AddComponent<M>();
}

template <class S>
S* AddScreen(eng::GameObject* machine, const char* name, const char* uiTemplate) {
    auto* screen = eng::GameObject::Create(name, machine->transform())->AddComponent<S>();
    screen->uiTemplate = eng::Resources::Load<eng::Template>(uiTemplate);
    return screen;
}

void BuildMainScene(eng::Scene) {
    auto* root = eng::GameObject::Create("Managers");
    root->AddComponent<ManagersContainer>();
    // Order matters: a manager comes after every manager it declares as a dependency.
    auto* machineObject = eng::GameObject::Create("StateMachine", root->transform());
    machineObject->AddComponent<StateMachineManager>();
    AddScreen<LoadingState>(machineObject, "LoadingState", "UI/LoadingScreen");
    AddScreen<LoadLevelState>(machineObject, "LoadLevelState", "UI/LoadLevelScreen");
    AddScreen<TitleState>(machineObject, "TitleState", "UI/TitleScreen");
    AddManager<CanvasManager>(root, "CanvasManager");
    AddManager<CommonUIManager>(root, "CommonUIManager");
    AddManager<ScreenOrientationManager>(root, "ScreenOrientationManager")->orientation =
        ScreenOrientationManager::EOrientation::LANDSCAPE;
}
}  // namespace

void RegisterCoreScenes() {
    eng::SceneManager::RegisterScene(
        "Initial", [](eng::Scene) { eng::GameObject::Create("StartGame")->AddComponent<StartGame>(); });
    eng::SceneManager::RegisterScene("MainScene", BuildMainScene);
}

}  // namespace content::scenes
