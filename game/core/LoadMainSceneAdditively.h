#pragma once
// Loads "MainScene" next to the first scene and reports once it is in.
#include <functional>
#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"

class LoadMainSceneAdditively : public eng::Behaviour {
public:
    std::function<void()> onLoaded;

protected:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<eng::AsyncOperation> loadOperation;
};
