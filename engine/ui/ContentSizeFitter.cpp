#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void ContentSizeFitter::SetLayoutSelf(RectTransform& self) {
    // Width first: a text's preferred height depends on the width it wraps at.
    for (int axis = 0; axis < 2; ++axis) {
        FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(self, axis)
                                              : LayoutUtility::GetPreferredSize(self, axis);
        self.SetSizeWithCurrentAnchors(axis, size);
    }
}

}  // namespace eng
