/*
 * Polls the banner height from OnGUI and shifts the element when it changes. Awake must first
 * record the authored offset, since each new position is computed from it.
 */
#include "game/ui/widgets/MoveIfBannerEnabled.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/core/OptionalManager.h"
#include "game/model/game/ModelManager.h"

namespace Common::Managers {

eng::RectTransform* MoveIfBannerEnabled::rectTransform() const {
    // Gives null when the transform is not a RectTransform; callers test for that.
    return dynamic_cast<eng::RectTransform*>(transform());
}

void MoveIfBannerEnabled::Awake() {
    auto* rect = rectTransform();
    if (rect == nullptr) return;
    // Top offset for a squeezed element, anchored height for a moved one.
    baseYOffset = mode == Mode::FLATTEN ? rect->offsetMax().y : rect->anchoredPosition().y;
}

float MoveIfBannerEnabled::BannerHeight() {
    auto* model = OptionalManager<ModelManager>();
    if (model == nullptr) {
        // Only a warning: the height still comes out as 0. OnGUI asks again at each check, so the
        // message can repeat.
        eng::Log::Warning("MoveIfBannerEnabled: no ModelManager; taking the banner height as usual");
    } else if (model->modulesContext() && model->modulesContext()->isAdsFree) {
        return 0;
    }
    return 0;  // the banner networks show no banner in this game
}

int MoveIfBannerEnabled::CalculateAdMobSmartBannerHeight() {
    const float density = eng::Screen::dpi() / 160.0f;
    const float screenHeight = static_cast<float>(eng::Screen::height());
    // At 320 dpi the density is 2: a height of 1920 exceeds 1440 and gives 90, so 180 pixels; 1000
    // exceeds 800 and gives 100 pixels.
    const float h = screenHeight > 720 * density ? 90.0f : screenHeight > 400 * density ? 50.0f : 32.0f;
    return static_cast<int>(std::nearbyint(density * h));  // halves to the even neighbour
}

void MoveIfBannerEnabled::OnGUI() {
    const float now = eng::Time::realtimeSinceStartup();
    if (now < nextCheckTime) return;
    nextCheckTime = now + checkInterval;
    const float height = BannerHeight();
    // The last height starts at 0, so a height of 0 never touches the element.
    if (height == lastBannerHeight) return;
    lastBannerHeight = height;
    auto* rect = rectTransform();
    if (rect == nullptr) return;
    const float sign = direction == Direction::DOWN ? -1.0f : 1.0f;
    // Measured from the authored offset, so changes do not pile up: base 10, height 100 and DOWN
    // give -90.
    const float value = baseYOffset + sign * height;
    if (mode == Mode::FLATTEN)
        rect->SetOffsetMax({rect->offsetMax().x, value});
    else
        rect->SetAnchoredPosition({rect->anchoredPosition().x, value});
}

}  // namespace Common::Managers
