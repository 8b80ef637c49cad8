#include "content/Content.h"

#include "content/Translations.h"
#include "engine/core/SceneManager.h"

namespace content {

void RegisterAll() {
    RegisterTranslations();
    eng::SceneManager::RegisterScene("Initial", [](eng::Scene) {});
    eng::SceneManager::RegisterScene("MainScene", [](eng::Scene) {});
}

const char* FirstScene() {
    return "Initial";
}

}  // namespace content
