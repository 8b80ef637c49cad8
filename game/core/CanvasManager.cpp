#include "game/core/CanvasManager.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Common::Managers {

eng::Canvas* CanvasManager::canvas() {
    if (mainCanvas) return mainCanvas.Get();
    if (auto* found = eng::FindObjectOfType<eng::Canvas>()) {
        mainCanvas = found;
        return found;
    }
    auto* go = eng::GameObject::Create<eng::RectTransform>("Canvas");
    auto* made = go->AddComponent<eng::Canvas>();
    auto* scaler = go->AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = eng::CanvasScaler::ScreenMatchMode::Expand;
    scaler->referenceResolution = {kReferenceWidth, kReferenceHeight};
    scaler->referencePixelsPerUnit = 100;
    // The event system raycasts every canvas's graphics itself, so no separate raycaster is needed.
    if (eng::FindObjectOfType<eng::EventSystem>() == nullptr) {
        auto* events = eng::GameObject::Create("EventSystem");
        events->AddComponent<eng::EventSystem>();
        eng::SceneManager::DontDestroyOnLoad(events);
    }
    // Made in whichever scene is active, often the start-up scene that accepting a job empties: the
    // loading screen into the workshop would go with it and leave the screen black.
    eng::SceneManager::DontDestroyOnLoad(go);
    mainCanvas = made;
    return made;
}

}  // namespace Common::Managers
