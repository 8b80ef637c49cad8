#pragma once
// Overrides the sizes that an element reports to layout groups and fitters, or takes it out of its
// parent's layout altogether (ignoreLayout).
#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace eng {

class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    float minSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float preferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
    float flexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
    int layoutPriority() const override { return 1; }
};

}  // namespace eng
