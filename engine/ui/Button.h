#pragma once
// A control that calls its click listeners when a press is released on it without having moved beyond
// the drag threshold, if it is interactable at that moment.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler {
public:
    // Add returns a token for Remove; Clear removes every listener.
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks as a tap would, if interactable (automation, keyboard).
    void Press();
};

}  // namespace eng
