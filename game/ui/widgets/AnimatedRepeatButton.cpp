#include "game/ui/widgets/AnimatedRepeatButton.h"

#include "engine/core/GameObject.h"

namespace {
// Sets the parameter only on a change of the press, so the animation is not restarted every frame.
void Follow(eng::Animator* animator, bool pressed, bool& wasLastPressed) {
    if (pressed == wasLastPressed) return;
    wasLastPressed = pressed;
    if (animator != nullptr) animator->SetBool("pressed", pressed);
}
}  // namespace

namespace GameUI {

void AnimatedRepeatButton::Awake() {
    SimpleRepeatButton::Awake();
    animator = GetComponent<eng::Animator>();
}

void AnimatedRepeatButton::Update() {
    Follow(animator.Get(), pressed, wasLastPressed);
}

}  // namespace GameUI

namespace Common::GameUI {

void AnimatedRepeatButton::Awake() {
    SimpleRepeatButton::Awake();
    animator = GetComponent<eng::Animator>();
}

void AnimatedRepeatButton::Update() {
    Follow(animator.Get(), pressed, wasLastPressed);
}

}  // namespace Common::GameUI
