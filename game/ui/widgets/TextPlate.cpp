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
    image->SetEnabled(shown);
    if (!shown) return;
    image->color.a = opacity * std::clamp(label->color.a, 0.0f, 1.0f);
    auto* rect = gameObject()->transformAs<eng::RectTransform>();
    float width = std::min(label->preferredSize(0) + 2 * padding.x, maxWidth);
    rect->SetSizeDelta({width, label->preferredSize(1) + 2 * padding.y});
}

}  // namespace GameUI
