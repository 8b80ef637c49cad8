#pragma once
// What the workshop's camera and tap input read of a drag area: whether a finger holds it and the
// fingers that went down on it, in press order. Any hold button with `pressed` and `fingerIds`
// fields or accessors (WorkshopDragArea, SimpleRepeatButton) can be read through Of(); the view reads as released
// once the button is destroyed.
#include <functional>
#include <vector>

#include "engine/core/Handle.h"

namespace Gameplay {

struct DragArea {
    std::function<bool()> pressed;
    // The fingers in press order; null once the button is gone.
    std::function<const std::vector<int>*()> fingerIds;

    template <class Button>
    static DragArea Of(Button* button) {
        eng::Handle<Button> handle(button);
        if constexpr (requires(Button& b) { b.pressed(); }) {
            return {[handle] { return handle && handle->pressed(); },
                    [handle]() -> const std::vector<int>* { return handle ? &handle->fingerIds() : nullptr; }};
        } else {
            return {[handle] { return handle && handle->pressed; },
                    [handle]() -> const std::vector<int>* { return handle ? &handle->fingerIds : nullptr; }};
        }
    }

    bool IsSet() const { return static_cast<bool>(pressed); }
    bool IsPressed() const { return pressed && pressed(); }
    // The first (or last) finger in the list; false when there is none.
    bool FirstFinger(int& id) const;
    bool LastFinger(int& id) const;
};

}  // namespace Gameplay
