#pragma once
// One finger's pointer state as the event system tracks it from press to release, handed to the
// handlers of that finger's events.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {

struct PointerEventData {
    int pointerId = 0;
    vec2 position{0};
    vec2 delta{0};
    vec2 pressPosition{0};
    Handle<GameObject> pointerEnter;     // the object under the finger (the hit graphic's)
    Handle<GameObject> pointerPress;     // the object that took the press, while it may still click
    Handle<GameObject> rawPointerPress;  // the object first hit by the press
    Handle<GameObject> pointerDrag;      // the object that takes drags from this press
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
};

}  // namespace eng
