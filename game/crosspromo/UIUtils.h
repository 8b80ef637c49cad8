#pragma once
// Screen-fitting helpers of the cross-promotion icon: where an element sits as fractions of the
// screen, and nudging an element placed at a screen fraction until it lies inside the borders.
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace eng {
class RectTransform;
}

namespace KorCommon::Crosspromo {

class UIUtils {
public:
    // The centre of the element's corners divided by the screen's size.
    static eng::vec2 GetPercentPosOnScreen(const eng::RectTransform& rectTransform);
    // Inside the screen rectangle (0, 0, width, height).
    static void FitOnScreen(eng::RectTransform& rectTransform, eng::vec2 percentPos, int maxFitTries = 100,
                            float alignToFitPercentStep = 0.01f);
    // Inside another element's rectangle on screen.
    static void FitOnScreen(eng::RectTransform& rectTransform, const eng::RectTransform& screenTransform,
                            eng::vec2 percentPos, int maxFitTries = 100, float alignToFitPercentStep = 0.01f);
    // Anchors the element at the position and moves it by steps (one axis at a time) until it fits.
    static void moveTillItFits(eng::RectTransform& rectTransform, const eng::UiRect& borders,
                               eng::vec2 percentPos, int maxFitTries = 100,
                               float alignToFitPercentStep = 0.01f);
};

}  // namespace KorCommon::Crosspromo
