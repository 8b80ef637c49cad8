/*
 * Settles on one minimum, preferred or flexible size for an element out of what its components
 * report. Each request goes through Query, which passes over components that are disabled or due
 * for destruction and takes a negative number as no answer. The three sizes are settled
 * separately, so one component can decide the preferred size while another decides the minimum.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
// Priority counts only among components that answer. If one of priority 1 returns -1 and one of
// priority 0 returns 80, the result is 80; if the first returns 50, the result is 50 although it
// is smaller.
template <class F>
float Query(const RectTransform& rt, float fallback, F&& get) {
    int bestPriority = std::numeric_limits<int>::min();
    float best = fallback;
    bool any = false;
    for (auto& c : rt.gameObject()->allComponents()) {
        auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (e == nullptr || c->IsDestroyRequested()) continue;
        // A component that is not a Behaviour has no enabled flag here and always takes part.
        if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b != nullptr && !b->enabled()) continue;
        float v = get(*e);
        if (v < 0) continue;
        int p = e->layoutPriority();
        // `any` lets the first answer replace the fallback whatever its priority.
        if (!any || p > bestPriority) {
            best = v;
            bestPriority = p;
            any = true;
        } else if (p == bestPriority) {
            best = std::max(best, v);
        }
    }
    return best;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rt, int axis) {
    return Query(rt, 0, [axis](const ILayoutElement& e) { return e.minSize(axis); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rt, int axis) {
    float pref = Query(rt, 0, [axis](const ILayoutElement& e) { return e.preferredSize(axis); });
    // The two figures may come from different components, so a preferred 30 beside a minimum 50 is
    // raised to 50.
    return std::max(GetMinSize(rt, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rt, int axis) {
    return Query(rt, 0, [axis](const ILayoutElement& e) { return e.flexibleSize(axis); });
}

bool LayoutUtility::HasOpinion(const RectTransform& rt, int axis) {
    bool any = false;
    // Query serves only as a walk over the live components: returning -1 makes it discard each one
    // and go on, while the answer gathers in `any`. A reported 0 counts as an opinion, which the
    // size getters cannot tell from silence.
    Query(rt, 0, [&](const ILayoutElement& e) {
        any = any || e.minSize(axis) >= 0 || e.preferredSize(axis) >= 0 || e.flexibleSize(axis) >= 0;
        return -1.0f;
    });
    return any;
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rt) {
    auto* e = rt.gameObject()->GetComponent<LayoutElement>();
    return e != nullptr && e->ignoreLayout;
}

}  // namespace eng
