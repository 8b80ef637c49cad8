/*
 * Pointer events only record which finger is over the area; OnGUI turns that into press and
 * release and then blends the image's colour. Press and Release set a target colour and restart
 * the fade clock, which the blend at the end of OnGUI reads.
 */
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
    fingerId = -1;
}

void SimpleRepeatArea::OnPointerEnter(eng::PointerEventData& e) {
    fingerId = e.pointerId;
}

void SimpleRepeatArea::OnPointerExit(eng::PointerEventData&) {
    fingerId = -1;
}

void SimpleRepeatArea::Press() {
    pressed = true;
    targetColor = pressedColor;
    fadeStartTime = eng::Time::realtimeSinceStartupAsDouble();
}

void SimpleRepeatArea::Release() {
    pressed = false;
    targetColor = baseColor;
    fadeStartTime = eng::Time::realtimeSinceStartupAsDouble();
}

void SimpleRepeatArea::OnGUI() {
    if (fingerId >= 0) {
        if (!pressed) Press();
        // Lifting the finger releases the area even if no exit event has come. A press begun in
        // this same pass can also end here, leaving pressed false.
        for (const eng::Touch& touch : eng::Input::touches())
            if (touch.fingerId == fingerId &&
                (touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled)) {
                fingerId = -1;
                Release();
                break;
            }
    } else if (pressed) {
        Release();
    }
    auto* i = image.Get();
    if (i == nullptr || i->color == targetColor) return;
    double elapsed = eng::Time::realtimeSinceStartupAsDouble() - fadeStartTime;
    // With the default colours and 0.1 s, a press 0.05 s old gives t = 0.5 and a channel of 0.75.
    // The floor keeps a zero fadeDuration from dividing by zero.
    float t = static_cast<float>(elapsed / std::max(0.1f, fadeDuration));
    i->color = t >= 1 ? targetColor : lastTargetColor + (targetColor - lastTargetColor) * std::max(0.0f, t);
}

}  // namespace GameUI
