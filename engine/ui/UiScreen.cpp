/*
 * Keeps one screen size shared by all callers.
 */
#include "engine/ui/UiScreen.h"

namespace eng {

namespace {
vec2 screenPixels{1280, 720};
}

vec2 UiScreen::size() {
    return screenPixels;
}

void UiScreen::SetSize(vec2 pixels) {
    // Each axis is at least 1: (0, 720) becomes (1, 720).
    screenPixels = glm::max(pixels, vec2(1));
}

}  // namespace eng
