#pragma once
// The transform of a UI element: a rectangle placed by anchors (fractions of the parent's rectangle),
// a pivot, an anchored position and a size difference, as UI layouts are authored. The canvas runs the
// layout each frame and leaves the resulting rectangle in screen pixels (origin bottom left). Local
// scale (from Transform) scales the element about its pivot. A rotation about the screen's normal
// (the local z angle, counter-clockwise positive: a steering wheel's picture) turns the element and
// its children about its pivot as they are drawn and hit; layout itself ignores it, and rectangles
// such as screenRect() are the unturned ones. A mask clips in its own unturned frame, so a turned
// element inside an unturned mask is clipped as if it were upright.
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/UiRect.h"

namespace eng {

class Behaviour;
class CanvasGroup;
class Graphic;
class ILayoutController;
class ILayoutElement;
class ILayoutSelfController;
class LayoutElement;

class RectTransform : public Transform {
public:
    RectTransform() = default;

    const vec2& anchorMin() const { return anchorMinValue; }
    const vec2& anchorMax() const { return anchorMaxValue; }
    const vec2& pivot() const { return pivotValue; }
    const vec2& anchoredPosition() const { return anchoredPos; }
    const vec2& sizeDelta() const { return sizeDeltaValue; }
    void SetAnchorMin(vec2 v) { anchorMinValue = v; }
    void SetAnchorMax(vec2 v) { anchorMaxValue = v; }
    void SetAnchors(vec2 lo, vec2 hi) { anchorMinValue = lo, anchorMaxValue = hi; }
    void SetPivot(vec2 v) { pivotValue = v; }
    void SetAnchoredPosition(vec2 v) { anchoredPos = v; }
    void SetSizeDelta(vec2 v) { sizeDeltaValue = v; }

    // Distances of the lower-left and upper-right corners from their anchors, in parent units.
    vec2 offsetMin() const { return anchoredPos - sizeDeltaValue * pivotValue; }
    vec2 offsetMax() const { return anchoredPos + sizeDeltaValue * (vec2(1) - pivotValue); }
    void SetOffsetMin(vec2 v);
    void SetOffsetMax(vec2 v);
    // Insets from the parent's edges for stretched elements; top and right count inwards.
    void SetLeft(float v) { SetOffsetMin({v, offsetMin().y}); }
    void SetBottom(float v) { SetOffsetMin({offsetMin().x, v}); }
    void SetRight(float v) { SetOffsetMax({-v, offsetMax().y}); }
    void SetTop(float v) { SetOffsetMax({offsetMax().x, -v}); }
    // Stretches over the whole parent with the given insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // The element's size along each axis, as of the last layout, in its parent's units.
    vec2 size() const { return localRect.size(); }
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle relative to the pivot, in this element's units, as of the last layout.
    UiRect rect() const;
    // The rectangle in the parent's units, as of the last layout.
    const UiRect& rectInParent() const { return localRect; }
    // The rectangle in screen pixels (scale included), as of the last layout.
    UiRect screenRect() const;
    // A screen point in this element's units, relative to its pivot (inverse of the last layout).
    vec2 ScreenToLocal(vec2 screenPoint) const;
    vec2 LocalToScreen(vec2 localPoint) const;
    vec2 screenScale() const { return toScreenScale; }
    vec2 screenOffset() const { return toScreenOffset; }
    // The turn of this element and its ancestors, as a 2D affine map of screen points (identity and
    // false when nothing above is turned).
    bool isTurned() const { return turned; }
    const glm::mat3& screenTurn() const { return turn; }
    // Screen points to and from the unturned frame the layout works in.
    vec2 Unturn(vec2 screenPoint) const;
    vec2 Turn(vec2 unturnedPoint) const;
    // The box around the element as drawn (screenRect() when unturned).
    UiRect turnedScreenBounds() const;

    // Places this rectangle inside the parent's rectangle and composes the scale about the pivot.
    // Called by the canvas's layout pass, parents before children.
    void ComputeLayout(const UiRect& parentRect, vec2 parentScale, vec2 parentOffset);
    // The same for the root of a canvas: its rectangle is the canvas in canvas units.
    void SetAsCanvasRoot(const UiRect& canvasRect, float scaleFactor);
    // After ComputeLayout: composes the parent's turn with this element's own, about its pivot.
    void ComputeTurn(const RectTransform& parent);

    // The object's UI components by role, found once and found again when components come or go.
    // Layout and drawing ask for these many times a frame; looking them up each time costs more than
    // the layout itself.
    struct Parts {
        struct LayoutSource {
            const ILayoutElement* element;
            const Component* component;
            const Behaviour* behaviour;  // null for plain components, which are always on
        };
        std::vector<LayoutSource> layoutElements;
        std::vector<ILayoutController*> controllers;
        std::vector<ILayoutSelfController*> selfControllers;
        std::vector<Graphic*> graphics;
        std::vector<CanvasGroup*> groups;
        LayoutElement* layoutElement = nullptr;
        bool mask = false;
    };
    const Parts& parts() const;

private:
    mutable Parts cachedParts;
    mutable std::size_t partsComponentCount = 0;
    mutable const void* partsComponentData = nullptr;

    vec2 anchorMinValue{0.5f};
    vec2 anchorMaxValue{0.5f};
    vec2 pivotValue{0.5f};
    vec2 anchoredPos{0};
    vec2 sizeDeltaValue{100, 100};

    UiRect localRect;
    vec2 pivotInParent{0};
    vec2 toScreenScale{1};
    vec2 toScreenOffset{0};
    glm::mat3 turn{1};
    glm::mat3 unturn{1};
    bool turned = false;
};

}  // namespace eng
