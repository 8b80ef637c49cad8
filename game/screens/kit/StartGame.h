#pragma once
// The first scene's start-up: brings in the main scene, then hands over to the loading screen. While
// another program holds the preferences store, nothing of the game is loaded (it would read an empty
// store): a plain loading screen shows until the store is read.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

class StartGame : public eng::Behaviour {
protected:
    void Awake() override;
    void Update() override;

private:
    void LoadMainScene();
    void OnMainSceneLoaded();

    bool loading = false;
    eng::Handle<eng::GameObject> waitScreen;
};
