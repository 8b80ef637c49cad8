#include "game/ui/widgets/ColorController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/FindManager.h"

namespace GameUI {

void ColorController::Awake() {
    eng::Graphic* graphic = GetComponent<eng::Image>();
    if (graphic == nullptr) graphic = GetComponent<eng::Text>();
    if (graphic == nullptr) return;
    auto* colors = Common::Managers::FindManager<Common::Managers::ColorManager>();
    // Without a colour scheme the category has no entry, which reads as black.
    eng::vec4 color = colors != nullptr ? colors->GetColorForCategory(category) : eng::vec4(0, 0, 0, 1);
    color.a = graphic->color.a;
    graphic->color = color;
}

}  // namespace GameUI
