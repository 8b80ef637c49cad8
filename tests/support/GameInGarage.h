#pragma once
// The real game's content booted on a test's runtime: the first scene with the managers, and the first
// garage loaded beside it, as a player's garage is when a job starts.
#include "content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace testsupport {

inline void BootIntoFirstGarage(eng::Runtime& runtime) {
    content::RegisterAll();
    eng::SceneManager::LoadScene(content::FirstScene());
    for (int i = 0; i < 3; ++i) runtime.Iterate();
    eng::SceneManager::LoadSceneAsync("Garage0", eng::LoadSceneMode::Additive);
    for (int i = 0; i < 3; ++i) runtime.Iterate();
}

}  // namespace testsupport
