/*
 * Turns anchors, pivot, position and size into a rectangle and a mapping to the screen.
 * ComputeLayout stores the rectangle, pivot, scale and offset; ComputeTurn must follow it, since
 * it builds the rotation around that pivot, and both need the parent done first. SetAsCanvasRoot
 * starts the chain. The rectangle and point conversions read only these stored results, so a
 * changed anchor or position shows after the next layout, while SetSizeWithCurrentAnchors also
 * updates the stored size at once. Apart from this, parts() caches the object's components sorted
 * by role.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"

namespace eng {

const RectTransform::Parts& RectTransform::parts() const {
    const auto& comps = gameObject()->allComponents();
    bool destroyed = false;
    for (const auto& l : cachedParts.layoutElements)
        destroyed = destroyed || l.component->IsDestroyRequested();
    if (comps.size() == partsComponentCount && comps.data() == partsComponentData && !destroyed)
        return cachedParts;
    Parts p;
    for (const auto& c : comps) {
        Component* raw = c.get();
        if (raw->IsDestroyRequested()) continue;
        // The tests are not exclusive: a LayoutGroup, for one, is listed both as a layout element
        // and as a controller.
        if (auto* e = dynamic_cast<const ILayoutElement*>(raw))
            p.layoutElements.push_back({e, raw, dynamic_cast<const Behaviour*>(raw)});
        if (auto* lc = dynamic_cast<ILayoutController*>(raw)) p.controllers.push_back(lc);
        if (auto* sc = dynamic_cast<ILayoutSelfController*>(raw)) p.selfControllers.push_back(sc);
        if (auto* g = dynamic_cast<Graphic*>(raw)) p.graphics.push_back(g);
        if (auto* g = dynamic_cast<CanvasGroup*>(raw)) p.groups.push_back(g);
        if (auto* le = dynamic_cast<LayoutElement*>(raw)) p.layoutElement = le;
        if (dynamic_cast<RectMask*>(raw) != nullptr) p.mask = true;
    }
    cachedParts = std::move(p);
    // The whole list is counted, skipped components included, because the check above compares
    // with the whole list. Counting only those kept would rebuild the cache on each call until the
    // others are gone.
    partsComponentCount = comps.size();
    partsComponentData = comps.data();
    return cachedParts;
}

void RectTransform::SetOffsetMin(vec2 v) {
    // Moves the lower-left corner and keeps the upper-right one. With size 100, position 0 and
    // pivot 0.5, going from -50 to -30 gives size 80 and position 10, so the upper offset is still
    // 50.
    vec2 change = v - offsetMin();
    sizeDeltaValue -= change;
    anchoredPos += change * (vec2(1) - pivotValue);
}

void RectTransform::SetOffsetMax(vec2 v) {
    // The mirror case: shifting the position by the pivot's share of the change keeps the
    // lower-left corner in place.
    vec2 change = v - offsetMax();
    sizeDeltaValue += change;
    anchoredPos += change * pivotValue;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    SetAnchors({0, 0}, {1, 1});
    // Each setter leaves the other corner alone, so the two calls fix both insets whatever the
    // size was before. Upper-right offsets count outwards, hence the minus signs.
    SetOffsetMin({left, bottom});
    SetOffsetMax({-right, -top});
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    // The parent's span between the anchors is what sizeDelta is added to.
    float anchorSpan = localRect.size()[axis] - sizeDeltaValue[axis];
    // With an anchor span of 300 and sizeDelta -20 the element is 280 wide; asking for 200 stores
    // -100.
    sizeDeltaValue[axis] = size - anchorSpan;
    // The stored size changes together with sizeDelta, so a second call before the next layout
    // still finds the right span. The lower-left corner stays put until ComputeLayout places the
    // rectangle about its pivot again.
    localRect = UiRect{localRect.x, localRect.y, axis == 0 ? size : localRect.width,
                       axis == 1 ? size : localRect.height};
}

UiRect RectTransform::rect() const {
    // With width 100 and pivot 0.25, x runs from -25 to 75.
    return {-pivotValue.x * localRect.width, -pivotValue.y * localRect.height, localRect.width,
            localRect.height};
}

UiRect RectTransform::screenRect() const {
    vec2 lo = toScreenOffset + toScreenScale * localRect.min();
    vec2 hi = toScreenOffset + toScreenScale * localRect.max();
    // A negative scale swaps the corners, so they are sorted again.
    return UiRect::MinMax(glm::min(lo, hi), glm::max(lo, hi));
}

vec2 RectTransform::ScreenToLocal(vec2 screenPoint) const {
    // Undoes LocalToScreen in reverse order: turn, offset, scale, then the pivot, which is kept in
    // the parent's units.
    screenPoint = Unturn(screenPoint);
    vec2 s = toScreenScale;
    for (int i = 0; i < 2; ++i)
        if (std::abs(s[i]) < 1e-6f) s[i] = 1e-6f;  // a zero scale has no inverse; keep it finite
    return (screenPoint - toScreenOffset) / s - pivotInParent;
}

vec2 RectTransform::LocalToScreen(vec2 localPoint) const {
    return Turn(toScreenOffset + toScreenScale * (localPoint + pivotInParent));
}

vec2 RectTransform::Unturn(vec2 p) const {
    return turned ? vec2(unturn * vec3(p, 1)) : p;
}

vec2 RectTransform::Turn(vec2 p) const {
    return turned ? vec2(turn * vec3(p, 1)) : p;
}

UiRect RectTransform::turnedScreenBounds() const {
    UiRect r = screenRect();
    if (!turned) return r;
    vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    // After a turn any corner can be the outermost, so all four are mapped; a 100 by 100 square
    // turned by 45 degrees gets a box about 141 wide.
    for (vec2 corner : {r.min(), r.max(), vec2(r.xMin(), r.yMax()), vec2(r.xMax(), r.yMin())}) {
        vec2 c = Turn(corner);
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return UiRect::MinMax(lo, hi);
}

void RectTransform::ComputeTurn(const RectTransform& parent) {
    turn = parent.turn;
    turned = parent.turned;
    const quat& q = localRotation();
    // Unrotated elements, holding the exact identity, skip the trigonometry and just pass on the
    // parent's turn.
    if (q != quat(1, 0, 0, 0)) {
        // The turn about the screen's normal is where the local x axis ends up.
        vec3 x = q * vec3(1, 0, 0);
        float angle = std::atan2(x.y, x.x);
        if (std::abs(angle) > 1e-6f) {
            // The pivot where the (unturned) layout put it, then turned with everything above.
            vec2 pivot = toScreenOffset + toScreenScale * pivotInParent;
            float c = std::cos(angle), s = std::sin(angle);
            // glm takes the values column by column; the last column is the shift that keeps the
            // pivot fixed. For 90 degrees about (100, 50) it is (150, -50), which sends (110, 50)
            // to (100, 60).
            glm::mat3 own(c, s, 0, -s, c, 0, pivot.x - c * pivot.x + s * pivot.y,
                          pivot.y - s * pivot.x - c * pivot.y, 1);
            // The element's own turn applies first and the ancestors' after it, because the pivot
            // was computed in the unturned frame.
            turn = turn * own;
            turned = true;
        }
    }
    unturn = turned ? glm::inverse(turn) : glm::mat3(1);
}

void RectTransform::ComputeLayout(const UiRect& parentRect, vec2 parentScale, vec2 parentOffset) {
    vec2 anchorLo = parentRect.min() + parentRect.size() * anchorMinValue;
    vec2 anchorHi = parentRect.min() + parentRect.size() * anchorMaxValue;
    vec2 span = anchorHi - anchorLo;
    vec2 sz = span + sizeDeltaValue;
    // In a parent from 0 to 400 with anchors 0.25 and 0.75, the span is 100 to 300. With sizeDelta
    // -20, pivot 0.5 and position 0, the size is 180, the pivot lands at 200 and the left edge at
    // 110.
    pivotInParent = anchorLo + span * pivotValue + anchoredPos;
    localRect = {pivotInParent.x - sz.x * pivotValue.x, pivotInParent.y - sz.y * pivotValue.y, sz.x, sz.y};
    // Scaling about the pivot: screen = parentOffset + parentScale * (pivot + s * (p - pivot)).
    vec2 s = vec2(localScale());
    toScreenScale = parentScale * s;
    // The offset makes up for scaling about the pivot instead of the origin: with pivot 200, scale
    // 2 and an unscaled parent it is -200, so 200 still maps to 200.
    toScreenOffset = parentOffset + parentScale * pivotInParent * (vec2(1) - s);
}

void RectTransform::SetAsCanvasRoot(const UiRect& canvasRect, float scaleFactor) {
    localRect = canvasRect;
    pivotInParent = canvasRect.min() + canvasRect.size() * pivotValue;
    // The root takes its scale from the canvas alone; its own anchors, local scale and rotation
    // play no part here.
    toScreenScale = vec2(scaleFactor);
    toScreenOffset = vec2(0);
    turn = unturn = glm::mat3(1);
    turned = false;
}

}  // namespace eng
