#include "game/ui/widgets/SimpleRepeatButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"

namespace GameUI {

void SimpleRepeatButton::Awake() {
    image = GetComponent<eng::Image>();
    rectTransform = gameObject()->transformAs<eng::RectTransform>();
    targetColor = lastTargetColor = baseColor;
    if (image) image->color = baseColor;
    fingerIds.clear();
}

void SimpleRepeatButton::OnPointerDown(eng::PointerEventData& e) {
    pressed = true;
    targetColor = pressedColor;
    fadeStartTime = eng::Time::realtimeSinceStartup();
    fingerIds.push_back(e.pointerId);
    if (onFingerDown) onFingerDown(e.pointerId);
}

void SimpleRepeatButton::OnPointerUp(eng::PointerEventData& e) {
    targetColor = baseColor;
    fadeStartTime = eng::Time::realtimeSinceStartup();
    if (onFingerUp) onFingerUp(e.pointerId);
    fingerIds.erase(std::remove(fingerIds.begin(), fingerIds.end(), e.pointerId), fingerIds.end());
    if (fingerIds.empty()) pressed = false;
}

// A frozen screen's buttons are disabled: the press ends without reporting a release.
void SimpleRepeatButton::OnDisable() {
    pressed = false;
    targetColor = baseColor;
    fadeStartTime = eng::Time::realtimeSinceStartup();
    fingerIds.clear();
}

// The fade always starts from the base colour, so a release snaps back to it at once.
void SimpleRepeatButton::OnGUI() {
    if (!image || image->color == targetColor) return;
    float t = (eng::Time::realtimeSinceStartup() - fadeStartTime) / std::max(0.1f, fadeDuration);
    image->color = glm::mix(lastTargetColor, targetColor, std::clamp(t, 0.0f, 1.0f));
}

}  // namespace GameUI
