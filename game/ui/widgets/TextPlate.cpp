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
    // A line wider than the plate may grow would run out of it: the text wraps inside the plate instead,
    // and is as tall as its lines.
    if (auto* textRect = label->gameObject()->transformAs<eng::RectTransform>()) {
        if (!textSizeDelta) textSizeDelta = textRect->sizeDelta();
        auto* parent = dynamic_cast<eng::RectTransform*>(textRect->parent());
        // The size its anchors give it in the parent, to which the size delta adds.
        const eng::vec2 span = parent != nullptr ? (textRect->anchorMax() - textRect->anchorMin()) *
                                                       eng::vec2(parent->rect().width, parent->rect().height)
                                                 : eng::vec2(0);
        const float widest = maxWidth - 2 * padding.x - 8;
        const float width = std::min(span.x + textSizeDelta->x, widest);
        const float height = std::max(span.y + textSizeDelta->y, label->preferredSize(1));
        textRect->SetSizeDelta(eng::vec2(width, height) - span);
    }
    auto* rect = gameObject()->transformAs<eng::RectTransform>();
    // A little slack: a line measured to the exact pixel may still wrap when laid out at that width.
    float width = std::min(label->preferredSize(0) + 2 * padding.x + 8, maxWidth);
    rect->SetSizeDelta({width, label->preferredSize(1) + 2 * padding.y});
}

}  // namespace GameUI
