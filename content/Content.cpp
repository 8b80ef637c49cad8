#include "content/Content.h"

#include "content/audio/AudioContent.h"
#include "engine/core/SceneManager.h"

namespace content {

void RegisterAll() {
    audio::AudioContent::Register();
    eng::SceneManager::RegisterScene("Initial", [](eng::Scene) {});
    eng::SceneManager::RegisterScene("MainScene", [](eng::Scene) {});
}

const char* FirstScene() {
    return "Initial";
}

}  // namespace content
