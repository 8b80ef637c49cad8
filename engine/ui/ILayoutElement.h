#pragma once
// What an element reports to the layout: its minimum, preferred and flexible size on each axis
// (axis 0 horizontal, 1 vertical). A negative value means "no opinion". Texts, images, layout groups
// and LayoutElement overrides implement it.
namespace eng {

class RectTransform;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minSize(int /*axis*/) const { return -1; }
    virtual float preferredSize(int /*axis*/) const { return -1; }
    virtual float flexibleSize(int /*axis*/) const { return -1; }
    // Higher priority wins over lower; LayoutElement overrides the built-in values of graphics.
    virtual int layoutPriority() const { return 0; }
};

}  // namespace eng
