#pragma once
// Reads the layout sizes of an element from all of its ILayoutElement components (the highest
// priority with an opinion wins; equal priorities take the largest value).
namespace eng {

class RectTransform;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rt, int axis);
    // Never below the minimum size.
    static float GetPreferredSize(const RectTransform& rt, int axis);
    static float GetFlexibleSize(const RectTransform& rt, int axis);
    static bool IgnoresLayout(const RectTransform& rt);
    // Some component of the element reports a size on that axis.
    static bool HasOpinion(const RectTransform& rt, int axis);
};

}  // namespace eng
