#include "game/core/CanvasManager.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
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
    if (eng::FindObjectOfType<eng::EventSystem>() == nullptr)
        eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    mainCanvas = made;
    return made;
}

}  // namespace Common::Managers
