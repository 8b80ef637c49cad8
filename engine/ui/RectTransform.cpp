#include "engine/ui/RectTransform.h"

#include <cmath>

namespace eng {

void RectTransform::SetOffsetMin(vec2 v) {
    vec2 change = v - offsetMin();
    sizeDeltaValue -= change;
    anchoredPos += change * (vec2(1) - pivotValue);
}

void RectTransform::SetOffsetMax(vec2 v) {
    vec2 change = v - offsetMax();
    sizeDeltaValue += change;
    anchoredPos += change * pivotValue;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    SetAnchors({0, 0}, {1, 1});
    SetOffsetMin({left, bottom});
    SetOffsetMax({-right, -top});
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    // The parent's span between the anchors is what sizeDelta is added to.
    float anchorSpan = localRect.size()[axis] - sizeDeltaValue[axis];
    sizeDeltaValue[axis] = size - anchorSpan;
    localRect = UiRect{localRect.x, localRect.y, axis == 0 ? size : localRect.width,
                       axis == 1 ? size : localRect.height};
}

UiRect RectTransform::rect() const {
    return {-pivotValue.x * localRect.width, -pivotValue.y * localRect.height, localRect.width,
            localRect.height};
}

UiRect RectTransform::screenRect() const {
    vec2 lo = toScreenOffset + toScreenScale * localRect.min();
    vec2 hi = toScreenOffset + toScreenScale * localRect.max();
    return UiRect::MinMax(glm::min(lo, hi), glm::max(lo, hi));
}

vec2 RectTransform::ScreenToLocal(vec2 screenPoint) const {
    vec2 s = toScreenScale;
    for (int i = 0; i < 2; ++i)
        if (std::abs(s[i]) < 1e-6f) s[i] = 1e-6f;  // a zero scale has no inverse; keep it finite
    return (screenPoint - toScreenOffset) / s - pivotInParent;
}

vec2 RectTransform::LocalToScreen(vec2 localPoint) const {
    return toScreenOffset + toScreenScale * (localPoint + pivotInParent);
}

void RectTransform::ComputeLayout(const UiRect& parentRect, vec2 parentScale, vec2 parentOffset) {
    vec2 anchorLo = parentRect.min() + parentRect.size() * anchorMinValue;
    vec2 anchorHi = parentRect.min() + parentRect.size() * anchorMaxValue;
    vec2 span = anchorHi - anchorLo;
    vec2 sz = span + sizeDeltaValue;
    pivotInParent = anchorLo + span * pivotValue + anchoredPos;
    localRect = {pivotInParent.x - sz.x * pivotValue.x, pivotInParent.y - sz.y * pivotValue.y, sz.x, sz.y};
    // Scaling about the pivot: screen = parentOffset + parentScale * (pivot + s * (p - pivot)).
    vec2 s = vec2(localScale());
    toScreenScale = parentScale * s;
    toScreenOffset = parentOffset + parentScale * pivotInParent * (vec2(1) - s);
}

void RectTransform::SetAsCanvasRoot(const UiRect& canvasRect, float scaleFactor) {
    localRect = canvasRect;
    pivotInParent = canvasRect.min() + canvasRect.size() * pivotValue;
    toScreenScale = vec2(scaleFactor);
    toScreenOffset = vec2(0);
}

}  // namespace eng
