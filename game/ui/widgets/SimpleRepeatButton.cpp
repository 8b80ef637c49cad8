/*
 * Pointer events keep a list of the fingers holding the button and pass each press and lift on to
 * the callbacks, while OnGUI moves the image's colour towards the current target. Awake takes the
 * colours from ResolveColors, which the Common subclass overrides to read them from the colour
 * manager.
 */
#include "game/ui/widgets/SimpleRepeatButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/FindManager.h"

namespace GameUI {

eng::RectTransform* SimpleRepeatButton::rectTransform() const {
    return gameObject()->transformAs<eng::RectTransform>();
}

void SimpleRepeatButton::Awake() {
    image = GetComponent<eng::Image>();
    // Must run before the next lines, which copy baseColor into the fade's start, its target and
    // the image.
    ResolveColors();
    target = lastTargetColor = baseColor;
    if (auto* i = image.Get()) i->color = baseColor;
    fingerIds.clear();
}

void SimpleRepeatButton::OnPointerDown(eng::PointerEventData& e) {
    pressed = true;
    target = pressedColor;
    fadeStartTime = eng::Time::realtimeSinceStartupAsDouble();
    fingerIds.push_back(e.pointerId);
    if (onFingerDown) onFingerDown(e.pointerId);
}

void SimpleRepeatButton::OnPointerUp(eng::PointerEventData& e) {
    target = baseColor;
    fadeStartTime = eng::Time::realtimeSinceStartupAsDouble();
    // The callback runs before the finger is removed, so it still finds the id in fingerIds and
    // pressed still true.
    if (onFingerUp) onFingerUp(e.pointerId);
    if (auto it = std::find(fingerIds.begin(), fingerIds.end(), e.pointerId); it != fingerIds.end())
        fingerIds.erase(it);
    if (fingerIds.empty()) pressed = false;
}

void SimpleRepeatButton::OnGUI() {
    auto* i = image.Get();
    if (i == nullptr || i->color == target) return;
    double elapsed = eng::Time::realtimeSinceStartupAsDouble() - fadeStartTime;
    float t = static_cast<float>(elapsed / std::max(0.1f, fadeDuration));
    // The fade always starts from the base colour, so a release lands on it at once.
    i->color = t >= 1 ? target : lastTargetColor + (target - lastTargetColor) * std::max(0.0f, t);
}

// The image is not recoloured here; the next OnGUI that runs sees the changed target and does it.
void SimpleRepeatButton::OnDisable() {
    pressed = false;
    target = baseColor;
    fadeStartTime = eng::Time::realtimeSinceStartupAsDouble();
    fingerIds.clear();
}

}  // namespace GameUI

namespace Common::GameUI {

void SimpleRepeatButton::ResolveColors() {
    if (!useColorManager) return;
    auto* colors = ::Common::Managers::FindManager<Common::Managers::ColorManager>();
    // Without a colour manager the button turns opaque black. The tint multiplies each channel, so
    // 0.8 with a tint of 0.5 is pressed as 0.4.
    eng::vec4 color = colors != nullptr ? colors->GetColorForCategory(colorCategory) : eng::vec4(0, 0, 0, 1);
    baseColor = color;
    pressedColor = color * tintColor;
}

}  // namespace Common::GameUI
