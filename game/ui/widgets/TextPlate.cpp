#include "game/ui/widgets/TextPlate.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace GameUI {

void TextPlate::LateUpdate() {
    auto* image = plate.Get();
    if (image == nullptr) return;
    auto* label = text.Get();
    const bool shown = label != nullptr && label->gameObject()->activeInHierarchy() && !label->text().empty();
    // Hidden by its alpha, not by disabling it: a graphic enabled again is drawn after its children,
    // which would put the plate over its own text.
    image->color.a = shown ? opacity * std::clamp(label->color.a, 0.0f, 1.0f) : 0.0f;
    if (!shown) return;
    auto* rect = gameObject()->transformAs<eng::RectTransform>();
    // A little slack: a line measured to the exact pixel may still wrap when laid out at that width.
    float width = std::min(label->preferredSize(0) + 2 * padding.x + 8, maxWidth);
    rect->SetSizeDelta({width, label->preferredSize(1) + 2 * padding.y});
}

}  // namespace GameUI
