/*
 * Sends pointer clicks and direct presses through one check before calling listeners.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace eng
