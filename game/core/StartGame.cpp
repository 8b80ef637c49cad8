#include "game/core/StartGame.h"

#include "engine/core/GameObject.h"
#include "game/core/LoadMainSceneAdditively.h"
#include "game/core/LoadingState.h"
#include "game/core/StateMachineManager.h"

using Common::Managers::Manager;
using Common::Managers::StateMachineManager;

void StartGame::Awake() {
    auto* loader = gameObject()->AddComponent<LoadMainSceneAdditively>();
    loader->onLoaded = [this] { OnMainSceneLoaded(); };
}

void StartGame::OnMainSceneLoaded() {
    Manager::Get<StateMachineManager>()->SetState<LoadingState>();
    // Destruction waits for the end of the frame, so the loader reports only once.
    eng::Object::Destroy(gameObject());
}
