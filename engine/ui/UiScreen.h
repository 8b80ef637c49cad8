#pragma once
// The screen size the UI lays out against, in pixels. The engine sets it from its window or its
// headless screen setting; tests set it directly.
#include "engine/core/Math.h"

namespace eng {

class UiScreen {
public:
    static vec2 size();
    static void SetSize(vec2 pixels);
};

}  // namespace eng
