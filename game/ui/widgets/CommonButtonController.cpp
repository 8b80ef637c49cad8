/*
 * Scales an object on press, back on release, and plays a click through an overridable hook.
 */
#include "game/ui/widgets/CommonButtonController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/widgets/WidgetSounds.h"

namespace GameUI {

void CommonButtonController::Awake() {
    // Both handlers work from this stored scale, so repeated presses do not add up.
    baseScale = transform()->localScale();
    button = GetComponent<eng::Button>();
}

void CommonButtonController::OnPointerDown(eng::PointerEventData&) {
    // An object without a button still reacts.
    if (button && !button->IsInteractable()) return;
    // With a change of 0.1 the factor is 0.9 or 1.1.
    float factor = scaleDownInsteadOfUp ? 1 - scaleChangeOnDown : 1 + scaleChangeOnDown;
    transform()->SetLocalScale(baseScale * factor);
    if (useAudio) PlayClick();
}

void CommonButtonController::OnPointerUp(eng::PointerEventData&) {
    // Not tied to IsInteractable, so a button disabled while held still returns to its size.
    transform()->SetLocalScale(baseScale);
}

void CommonButtonController::PlayClick() {
    WidgetSounds::Play(Gameplay::Audio::GameSound::BUTTON_CLICK);
}

}  // namespace GameUI

namespace Common::GameUI {

void CommonButtonController::PlayClick() {
    ::GameUI::WidgetSounds::PlayClip("button_click");
}

}  // namespace Common::GameUI
