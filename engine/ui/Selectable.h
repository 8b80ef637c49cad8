#pragma once
// Base of the controls (buttons, input fields): an interactable flag that enclosing canvas groups can
// override, and a colour-tint transition of a target graphic through normal, highlighted, pressed and
// disabled colours.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        vec4 normalColor{1, 1, 1, 1};
        vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1};
        vec4 pressedColor{0.784f, 0.784f, 0.784f, 1};
        vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;
    };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    bool interactable() const { return interactableFlag; }
    void SetInteractable(bool value) { interactableFlag = value; }
    // Its own flag and every enclosing canvas group's.
    bool IsInteractable() const;
    bool isPressed() const { return pressCount > 0; }
    State currentState() const;

    Graphic* targetGraphic() const { return target.Get(); }
    void SetTargetGraphic(Graphic* g) { target = g; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ApplyState(bool instant);

private:
    bool interactableFlag = true;
    Handle<Graphic> target;
    int pressCount = 0;
    int hoverCount = 0;
    State shown = State::Normal;
    bool shownOnce = false;
};

}  // namespace eng
