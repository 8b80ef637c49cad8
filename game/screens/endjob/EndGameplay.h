#pragma once
// The way out of a job, whatever its end: the workshop's garage is unloaded, the player's current
// garage is loaded again behind the loading screen and the garage hub (or the caller's step) follows.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/AsyncOperation.h"

class EndGameplay {
public:
    using DoAfter = std::function<void()>;

    // Without doAfter the garage hub is set once the scenes are ready.
    static void GoBackToGarage(DoAfter doAfter = nullptr);
    // Destroys every root object of the start-up scene "Initial" (the garage camera copy lives there).
    static void ClearInitialScene();
    // Starts unloading every loaded scene whose name contains "Garage"; returns the operations.
    static std::vector<std::shared_ptr<eng::AsyncOperation>> DestroyAllGarages();
};
