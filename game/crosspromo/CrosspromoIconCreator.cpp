/*
 * Builds the icon from its template and wires it to the caller's callbacks. CreateIcon
 * instantiates under the canvas, hands onClick to the dragger and onClose to the first button,
 * then sizes, places and paints the icon. The handle in spawnedIconGO is what DestroyIcon and the
 * controller use to reach it later. Parts the template lacks are skipped, so an icon can come back
 * without a header or a close button.
 */
#include "game/crosspromo/CrosspromoIconCreator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/input/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/crosspromo/CrosspromoIconDragger.h"
#include "game/crosspromo/UIUtils.h"

namespace KorCommon::Crosspromo {

namespace {
// Depth-first search that starts with the given element itself; the first match wins, and null
// means there is none.
eng::GameObject* FindNamed(eng::Transform* t, const std::string& name) {
    if (t->gameObject()->GetName() == name) return t->gameObject();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* found = FindNamed(t->GetChild(i), name)) return found;
    return nullptr;
}
}  // namespace

eng::GameObject* CrosspromoIconCreator::CreateIcon(eng::Canvas* canvas, eng::vec2 percentPos,
                                                   std::shared_ptr<eng::Texture2D> texture,
                                                   const std::string& headerText, bool xButtonEnabled,
                                                   std::function<void()> onClick,
                                                   std::function<void()> onClose) {
    auto iconTemplate = eng::Resources::Load<eng::Template>(ICON_TEMPLATE);
    if (!iconTemplate || canvas == nullptr) {
        eng::Log::Warning("Crosspromo: no icon template " + std::string(ICON_TEMPLATE) + " or no canvas");
        return nullptr;
    }
    eng::GameObject* icon = iconTemplate->Instantiate(canvas->transform(), false);
    spawnedIconGO = icon;

    if (auto* dragger = icon->GetComponent<CrosspromoIconDragger>()) dragger->onClick = std::move(onClick);
    auto texts = icon->GetComponentsInChildren<eng::Text>(true);
    // The header is the first Text found and the close button the first Button, so their order in
    // the template matters.
    if (!texts.empty()) texts.front()->SetText(headerText);
    auto buttons = icon->GetComponentsInChildren<eng::Button>(true);
    if (!buttons.empty()) {
        buttons.front()->gameObject()->SetActive(xButtonEnabled);
        buttons.front()->onClick.Add([onClose = std::move(onClose)] {
            if (onClose) onClose();
        });
    }

    auto* rect = dynamic_cast<eng::RectTransform*>(icon->transform());
    if (rect != nullptr) {
        const float longer = static_cast<float>(std::max(eng::Screen::width(), eng::Screen::height()));
        // Screen pixels are divided by the canvas scale to get canvas units. On a 1920 x 1080
        // screen with a scale of 1.5 this is 0.17 * 1920 / 1.5 = 217.6.
        const float side = ICON_PERCENT_SIZE * longer / std::max(canvas->scaleFactor(), 1e-6f);
        const eng::vec2 own = rect->sizeDelta();
        // Each axis has its own factor, so the icon becomes square whatever the template's
        // proportions. A size of zero or less would give no usable factor and leaves the scale
        // alone.
        if (own.x > 0 && own.y > 0) rect->SetLocalScale({side / own.x, side / own.y, 1});
        // Has to follow the scaling, because whether the icon fits depends on its final size.
        UIUtils::FitOnScreen(*rect, percentPos);
    }

    if (eng::GameObject* picture = FindNamed(icon->transform(), "Icon")) {
        // Without a texture the template's own picture stays.
        if (auto* image = picture->GetComponent<eng::Image>(); image != nullptr && texture) {
            const eng::Rect whole{0, 0, static_cast<float>(texture->width()),
                                  static_cast<float>(texture->height())};
            image->SetSprite(eng::Sprite::Create(texture, whole, {0, 0}, 100.0f));
        }
    } else {
        eng::Log::Warning("Crosspromo: the icon template has no element named Icon");
    }
    return icon;
}

void CrosspromoIconCreator::DestroyIcon() {
    // The handle may already be empty, for instance if the icon went away together with its
    // canvas.
    if (auto* icon = spawnedIconGO.Get()) eng::Object::Destroy(icon);
    spawnedIconGO = {};
}

}  // namespace KorCommon::Crosspromo
