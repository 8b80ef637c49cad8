#pragma once
// A hold button that drives the "pressed" parameter of the animation on its object.
#include "engine/ui/Animator.h"
#include "game/ui/widgets/SimpleRepeatButton.h"

namespace GameUI {

class AnimatedRepeatButton : public SimpleRepeatButton {
protected:
    void Awake() override;
    void Update() override;

private:
    eng::Handle<eng::Animator> animator;
    bool wasLastPressed = false;
};

}  // namespace GameUI

namespace Common::GameUI {

class AnimatedRepeatButton : public SimpleRepeatButton {
protected:
    void Awake() override;
    void Update() override;

private:
    eng::Handle<eng::Animator> animator;
    bool wasLastPressed = false;
};

}  // namespace Common::GameUI
