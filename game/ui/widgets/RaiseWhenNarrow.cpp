#include "game/ui/widgets/RaiseWhenNarrow.h"

#include "engine/core/GameObject.h"

namespace GameUI {

void RaiseWhenNarrow::Add(eng::RectTransform* target) {
    if (target != nullptr) targets.push_back({target, target->anchoredPosition()});
}

void RaiseWhenNarrow::Update() {
    auto* root = GetComponent<eng::RectTransform>();
    // Before the first layout the root has no size yet; the authored places stand until it has.
    const float width = root != nullptr ? root->size().x : 0;
    if (width <= 0) return;
    isRaised = width < minWidth;
    for (auto& t : targets)
        if (auto* rect = t.rect.Get())
            rect->SetAnchoredPosition(t.authored + eng::vec2(0, isRaised ? raiseBy : 0));
}

}  // namespace GameUI
