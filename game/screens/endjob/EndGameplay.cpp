/*
 * Leads from a job back to the garage: it clears the offers, saves the store, starts unloading the
 * old scenes and loading the new one, and enters LoadLevelState. The scene operations are already
 * started at that point; the state's onLoadAction later hands them to LoadAsync together with the
 * follow-up step.
 */
#include "game/screens/endjob/EndGameplay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Prefs.h"
#include "game/core/LoadAsync.h"
#include "game/core/StateMachineManager.h"
#include "game/economy/GlobalData.h"
#include "game/screens/garage/GarageState.h"
#include "game/screens/kit/LoadLevelState.h"

using Common::Managers::Manager;
using Common::Managers::StateMachineManager;

void EndGameplay::GoBackToGarage(DoAfter doAfter) {
    Gameplay::GlobalData::generatedJobs.clear();
    // A calm moment behind the loading screen: the job's progress moves from the log into the store's
    // main file, so that the file alone holds it.
    eng::Prefs& store = eng::Prefs::Instance();
    // Save goes first, so that the checkpoint finds this job's progress in the log.
    store.Save();
    store.Checkpoint();
    ClearInitialScene();
    // The old garages are collected before the new one is requested. Both have "Garage" in their
    // names, so a later search could also catch the incoming scene.
    std::vector<std::shared_ptr<eng::AsyncOperation>> operations = DestroyAllGarages();
    operations.push_back(
        eng::SceneManager::LoadSceneAsync("Garage" + std::to_string(Gameplay::GlobalData::currentGarage())));
    if (!doAfter) doAfter = [] { Manager::Get<StateMachineManager>()->SetState<GarageState>(); };
    auto parameter = std::make_shared<LoadLevelStateStartParameter>();
    parameter->onLoadAction = [doAfter = std::move(doAfter), operations = std::move(operations)] {
        LoadAsync::get()->Load(doAfter, operations);
    };
    Manager::Get<StateMachineManager>()->SetState<LoadLevelState>(parameter);
}

void EndGameplay::ClearInitialScene() {
    eng::Scene initial = eng::SceneManager::GetSceneByName("Initial");
    if (!initial.IsValid()) return;
    for (eng::GameObject* root : initial.GetRootGameObjects()) eng::Object::Destroy(root);
}

std::vector<std::shared_ptr<eng::AsyncOperation>> EndGameplay::DestroyAllGarages() {
    // Gathered first and unloaded afterwards, because an unload may change the scene count and the
    // indices during the walk.
    std::vector<eng::Scene> garages;
    for (int i = 0; i < eng::SceneManager::sceneCount(); ++i) {
        eng::Scene scene = eng::SceneManager::GetSceneAt(i);
        if (scene.name().find("Garage") != std::string::npos) garages.push_back(scene);
    }
    std::vector<std::shared_ptr<eng::AsyncOperation>> operations;
    for (const eng::Scene& scene : garages) operations.push_back(eng::SceneManager::UnloadSceneAsync(scene));
    return operations;
}
