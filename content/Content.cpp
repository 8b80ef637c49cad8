#include "content/Content.h"

#include "engine/core/SceneManager.h"

namespace content {

void RegisterAll() {
    eng::SceneManager::RegisterScene("Initial", [](eng::Scene) {});
    eng::SceneManager::RegisterScene("MainScene", [](eng::Scene) {});
}

const char* FirstScene() {
    return "Initial";
}

}  // namespace content
