#include "game/ui/widgets/SimpleRepeatArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"

namespace GameUI {

eng::RectTransform* SimpleRepeatArea::rectTransform() const {
    return gameObject()->transformAs<eng::RectTransform>();
}

void SimpleRepeatArea::Awake() {
    image = GetComponentInChildren<eng::Image>(true);
    targetColor = lastTargetColor = baseColor;
    if (auto* i = image.Get()) i->color = baseColor;
    finger = -1;
}

void SimpleRepeatArea::OnPointerEnter(eng::PointerEventData& e) {
    finger = e.pointerId;
}

void SimpleRepeatArea::OnPointerExit(eng::PointerEventData&) {
    finger = -1;
}

void SimpleRepeatArea::Press() {
    isPressed = true;
    targetColor = pressedColor;
    fadeStartTime = eng::Time::realtimeSinceStartupAsDouble();
}

void SimpleRepeatArea::Release() {
    isPressed = false;
    targetColor = baseColor;
    fadeStartTime = eng::Time::realtimeSinceStartupAsDouble();
}

void SimpleRepeatArea::OnGUI() {
    if (finger >= 0) {
        if (!isPressed) Press();
        for (const eng::Touch& touch : eng::Input::touches())
            if (touch.fingerId == finger &&
                (touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled)) {
                finger = -1;
                Release();
                break;
            }
    } else if (isPressed) {
        Release();
    }
    auto* i = image.Get();
    if (i == nullptr || i->color == targetColor) return;
    double elapsed = eng::Time::realtimeSinceStartupAsDouble() - fadeStartTime;
    float t = static_cast<float>(elapsed / std::max(0.1f, fadeDuration));
    i->color = t >= 1 ? targetColor : lastTargetColor + (targetColor - lastTargetColor) * std::max(0.0f, t);
}

}  // namespace GameUI
