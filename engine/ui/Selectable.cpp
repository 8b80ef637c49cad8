/*
 * Turns press and hover counts and the interactable flag into one state, and fades the target
 * graphic to that state's colour. Pointer events change a count and call ApplyState, which skips a
 * state already shown unless told to be instant. Update compares the state again, since
 * SetInteractable and canvas groups change it without calling ApplyState.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

void Selectable::Awake() {
    if (!target) target = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    return interactableFlag && CanvasGroup::Of(gameObject()).interactable;
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressCount > 0) return State::Pressed;
    if (hoverCount > 0) return State::Highlighted;
    return State::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    ++pressCount;
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    // The check covers a release whose press was ignored while the control was not interactable.
    if (pressCount > 0) --pressCount;
    ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    ++hoverCount;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    if (hoverCount > 0) --hoverCount;
    ApplyState(false);
}

void Selectable::OnEnable() {
    shownOnce = false;
    ApplyState(true);
}

void Selectable::OnDisable() {
    // Counts left from before would show the control as pressed or hovered when it is enabled
    // again.
    pressCount = hoverCount = 0;
    if (auto* g = target.Get(); g != nullptr && transition == Transition::ColorTint)
        g->CrossFadeColor(vec4(1), 0, true);
}

void Selectable::Update() {
    // Groups can change interactability from outside; follow them.
    if (currentState() != shown) ApplyState(false);
}

void Selectable::ApplyState(bool instant) {
    State s = currentState();
    if (shownOnce && s == shown && !instant) return;
    shown = s;
    shownOnce = true;
    Graphic* g = target.Get();
    if (g == nullptr || transition != Transition::ColorTint) return;
    vec4 c = s == State::Disabled      ? colors.disabledColor
             : s == State::Pressed     ? colors.pressedColor
             : s == State::Highlighted ? colors.highlightedColor
                                       : colors.normalColor;
    // The multiplier scales alpha along with the colour.
    g->CrossFadeColor(c * colors.colorMultiplier, colors.fadeDuration, instant);
}

}  // namespace eng
