/*
 * Measures and places the children of a row or column, one axis at a time. Totals sums the child
 * sizes along the run and takes the largest across it, which answers the three size queries.
 * LayOutAxis starts from the same SizesOf figures and fits them into the group's actual size, so
 * reported and placed sizes come from one source. The group's own rectangle must be up to date
 * before SetLayoutChildren, because positions derive from self.size(). No child list is kept
 * between calls.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace eng {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (auto* child : transform()->children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (rt == nullptr || !rt->gameObject()->activeSelf() || rt->IsDestroyRequested()) continue;
        if (LayoutUtility::IgnoresLayout(*rt)) continue;
        out.push_back(rt);
    }
    return out;
}

LayoutGroup::ChildSizes LayoutGroup::SizesOf(const RectTransform& child, int axis) const {
    // A child whose size the group does not control keeps the size it has.
    if (!controls(axis)) {
        // A stretched child counts its anchor span: sizeDelta -20 with anchors 0 to 1 in a group
        // 300 wide gives 280. PlaceChild then collapses the anchors and stores 280 as sizeDelta,
        // so the next pass reads the same size.
        float s = child.sizeDelta()[axis] + (child.anchorMax()[axis] - child.anchorMin()[axis]) *
                                                gameObject()->transformAs<RectTransform>()->size()[axis];
        return {s, s, 0.0f};
    }
    float flexible = LayoutUtility::GetFlexibleSize(child, axis);
    float min = LayoutUtility::GetMinSize(child, axis),
          preferred = LayoutUtility::GetPreferredSize(child, axis);
    // An element that asks for nothing (a plain panel given a size) keeps the size it was given.
    if (min <= 0 && preferred <= 0 && flexible <= 0 && !LayoutUtility::HasOpinion(child, axis))
        min = preferred = child.sizeDelta()[axis];
    // Forced expansion only raises a share to 1; a child that asks for 3 still gets three times
    // the share of one that asks for 0.
    if (expands(axis)) flexible = std::max(flexible, 1.0f);
    return {min, preferred, flexible};
}

void LayoutGroup::Totals(int axis, float& min, float& preferred, float& flexible) const {
    // True when the axis runs with the children: height for a column, width for a row.
    bool along = (axis == 1) == isVertical;
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    min = preferred = flexible = 0;
    auto children = LayoutChildren();
    for (auto* c : children) {
        auto s = SizesOf(*c, axis);
        if (along) {
            min += s.min;
            preferred += s.preferred;
            flexible += s.flexible;
        } else {
            min = std::max(min, s.min);
            preferred = std::max(preferred, s.preferred);
            flexible = std::max(flexible, s.flexible);
        }
    }
    // The count is unsigned, so the test also keeps an empty group from wrapping round at size() -
    // 1.
    if (along && children.size() > 1) {
        float gaps = spacing * static_cast<float>(children.size() - 1);
        min += gaps;
        preferred += gaps;
    }
    // Padding is added even without children, so an empty group still reports its own border.
    min += pad;
    preferred += pad;
}

float LayoutGroup::minSize(int axis) const {
    float m, p, f;
    Totals(axis, m, p, f);
    return m;
}
float LayoutGroup::preferredSize(int axis) const {
    float m, p, f;
    Totals(axis, m, p, f);
    return p;
}
float LayoutGroup::flexibleSize(int axis) const {
    float m, p, f;
    Totals(axis, m, p, f);
    return f;
}

namespace {
// Puts a child at `pos` from the group's left (x) or top (y) edge with the given size.
void PlaceChild(RectTransform& child, int axis, float pos, float size) {
    vec2 lo = child.anchorMin(), hi = child.anchorMax();
    // Both anchors go to one point on the start edge, which makes sizeDelta the full size on this
    // axis. The other axis keeps its anchors until its own pass.
    lo[axis] = hi[axis] = axis == 0 ? 0.0f : 1.0f;
    child.SetAnchors(lo, hi);
    vec2 sd = child.sizeDelta();
    sd[axis] = size;
    child.SetSizeDelta(sd);
    vec2 ap = child.anchoredPosition();
    // The anchored position locates the pivot, and y grows upwards while `pos` counts down from
    // the top. With pos 10, size 40 and pivot 0.5, x becomes 30 and y becomes -30.
    ap[axis] = axis == 0 ? pos + size * child.pivot().x : -pos - size * (1 - child.pivot().y);
    child.SetAnchoredPosition(ap);
}
}  // namespace

void LayoutGroup::LayOutAxis(RectTransform& self, int axis) const {
    auto children = LayoutChildren();
    bool along = (axis == 1) == isVertical;
    float start = axis == 0 ? padding.left : padding.top;
    float inner =
        self.size()[axis] - (axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
    // Alignment fraction measured from the start edge (left, or top).
    vec2 frac = AnchorFraction(childAlignment);
    float alignment = axis == 0 ? frac.x : 1 - frac.y;

    if (!along) {
        // Across the run each child is fitted on its own. With inner 100, minimum 20, preferred 60
        // and no flexibility it gets 60, and centring puts it 20 in from the padding; a flexible
        // child takes all 100.
        for (auto* c : children) {
            auto s = SizesOf(*c, axis);
            float size =
                controls(axis) ? std::clamp(inner, s.min, s.flexible > 0 ? inner : s.preferred) : s.preferred;
            size = std::max(size, s.min);
            PlaceChild(*c, axis, start + (inner - size) * alignment, size);
        }
        return;
    }
    float totalMin, totalPref, totalFlex;
    Totals(axis, totalMin, totalPref, totalFlex);
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    // Totals includes the padding but `inner` does not, so it comes off before the two are
    // compared. The spacing stays in both totals, since the gaps use up inner space too.
    totalMin -= pad;
    totalPref -= pad;
    // Between the minimum and the preferred total, sizes interpolate; above it, flexible children
    // share the rest; what is still left over moves the run by the alignment.
    float toPreferred =
        totalPref > totalMin ? std::clamp((inner - totalMin) / (totalPref - totalMin), 0.0f, 1.0f) : 1.0f;
    // With totals of 100 minimum, 200 preferred and 2 flexible, an inner size of 150 gives
    // toPreferred 0.5 and no extra; 300 gives toPreferred 1 and extra 100, so 50 per flexible
    // unit.
    float extra = std::max(0.0f, inner - totalPref);
    float perFlex = totalFlex > 0 ? extra / totalFlex : 0;
    float pos = start;
    if (totalFlex <= 0 || !controls(axis)) pos += extra * alignment;
    for (auto* c : children) {
        auto s = SizesOf(*c, axis);
        // When even the minimum total does not fit, toPreferred is 0: children keep their minimum
        // and the run goes past the end edge.
        float size = s.min + (s.preferred - s.min) * toPreferred;
        if (controls(axis)) size += s.flexible * perFlex;
        PlaceChild(*c, axis, pos, size);
        pos += size + spacing;
    }
}

void LayoutGroup::SetLayoutChildren(RectTransform& self) {
    // A disabled group leaves its children with the anchors and sizes written last; nothing is
    // restored.
    if (!isActiveAndEnabled()) return;
    LayOutAxis(self, 0);
    LayOutAxis(self, 1);
}

}  // namespace eng
