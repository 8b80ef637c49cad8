#pragma once
// Components that place or size rectangles during the canvas's layout pass. A self controller (a size
// fitter) resizes its own element once its anchored rectangle is known; a controller (a layout group)
// places its children once its own rectangle is final, before the children are laid out.
namespace eng {

class RectTransform;

class ILayoutSelfController {
public:
    virtual ~ILayoutSelfController() = default;
    virtual void SetLayoutSelf(RectTransform& self) = 0;
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutChildren(RectTransform& self) = 0;
};

}  // namespace eng
