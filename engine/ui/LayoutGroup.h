#pragma once
// Places the active children of its element in a row or a column, with padding and spacing, and
// reports the row's or column's sizes so that a size fitter can grow the element to fit (a list in a
// scroll view). Children are anchored to the element's top-left corner while laid out.
#include "engine/core/Behaviour.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Padding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    float minSize(int axis) const override;
    float preferredSize(int axis) const override;
    float flexibleSize(int axis) const override;
    void SetLayoutChildren(RectTransform& self) override;

protected:
    explicit LayoutGroup(bool vertical) : isVertical(vertical) {}

private:
    struct ChildSizes {
        float min, preferred, flexible;
    };
    ChildSizes SizesOf(const RectTransform& child, int axis) const;
    void Totals(int axis, float& min, float& preferred, float& flexible) const;
    void LayOutAxis(RectTransform& self, int axis) const;
    std::vector<RectTransform*> LayoutChildren() const;
    bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }

    bool isVertical;
};

}  // namespace eng
