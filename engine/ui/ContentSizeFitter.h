#pragma once
// Resizes its own element to the size its content asks for (a list's content growing with its items,
// a label growing with its text), along the axes it is set to fit.
#include "engine/core/Component.h"
#include "engine/ui/ILayoutController.h"

namespace eng {

class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutSelf(RectTransform& self) override;
};

}  // namespace eng
