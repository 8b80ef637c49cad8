/*
 * Starts the load in Start and polls it in Update. Whoever sets onLoaded must destroy this object
 * in response, since the call repeats while it lives.
 */
#include "game/core/LoadMainSceneAdditively.h"

#include "engine/core/SceneManager.h"

void LoadMainSceneAdditively::Start() {
    loadOperation = eng::SceneManager::LoadSceneAsync("MainScene", eng::LoadSceneMode::Additive);
}

void LoadMainSceneAdditively::Update() {
    if (loadOperation != nullptr && loadOperation->isDone() && onLoaded) onLoaded();
}
