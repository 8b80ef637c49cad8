#pragma once
// The first scene's start-up: brings in the main scene, then hands over to the loading screen.
#include "engine/core/Behaviour.h"

class StartGame : public eng::Behaviour {
protected:
    void Awake() override;

private:
    void OnMainSceneLoaded();
};
