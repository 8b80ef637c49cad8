#pragma once
// Scales a canvas with the screen: layouts are authored against a reference resolution and the canvas
// grows or shrinks so that the reference fits (expand mode: the whole reference area stays visible,
// the longer side of the screen gets the extra room).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    vec2 referenceResolution{1280, 1024};
    float matchWidthOrHeight = 0;  // 0 width, 1 height; MatchWidthOrHeight only
    float referencePixelsPerUnit = 100;
    float constantScaleFactor = 1;

    float ScaleFactorFor(vec2 screenPixels) const;
    static float ScaleFactor(vec2 screenPixels, vec2 reference, ScreenMatchMode mode, float match = 0);
};

}  // namespace eng
