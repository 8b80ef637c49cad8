/*
 * Turns a screen size into the factor a canvas is scaled by, either a fixed one or one taken from
 * the screen to reference ratios.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace eng {

float CanvasScaler::ScaleFactorFor(vec2 screenPixels) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor;
    return ScaleFactor(screenPixels, referenceResolution, screenMatchMode, matchWidthOrHeight);
}

float CanvasScaler::ScaleFactor(vec2 screen, vec2 reference, ScreenMatchMode mode, float match) {
    // Zero or negative sizes give 1 before they can reach the division or the logarithm.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float sx = screen.x / reference.x;
    float sy = screen.y / reference.y;
    switch (mode) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Interpolated in log space so that halving and doubling weigh the same.
            float t = std::clamp(match, 0.0f, 1.0f);
            // With sx 2, sy 0.5 and t 0.5 the exponent is 0 and the factor 1, where a plain
            // average would give 1.25.
            return std::pow(2.0f, std::log2(sx) * (1 - t) + std::log2(sy) * t);
        }
    }
    return 1;
}

}  // namespace eng
