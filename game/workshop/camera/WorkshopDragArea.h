#pragma once
// The full-screen area of a workshop screen that fingers drag to turn the camera: pressed while any
// finger that went down on it is still down, with those fingers in press order. Sits on a transparent
// image that takes the pointer events.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventInterfaces.h"

namespace Gameplay {

class WorkshopDragArea final : public eng::Behaviour,
                               public eng::IPointerDownHandler,
                               public eng::IPointerUpHandler {
public:
    bool pressed = false;
    std::vector<int> fingerIds;

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;

protected:
    // A frozen screen hides its UI: the press ends with it.
    void OnDisable() override;
};

}  // namespace Gameplay
