/*
 * Moves a content rectangle inside a view by dragging, by the speed left after release and by a
 * pull back to the edges. A drag works out the wanted position from where it began, while
 * LateUpdate measures the resulting speed and spends it once the drag ends. Both paths, like
 * SetNormalizedPosition, end in SetContentPosition, which moves the content, lays out the canvas
 * and tells listeners. CalculateOffset is their shared test of how far a position lies outside the
 * view.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"

namespace eng {

namespace {
// A critically damped spring. e approximates exp(-x), which keeps long frames stable, and the
// caller carries velocity from one call to the next.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never overshoot the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (auto* v = viewportRt.Get()) return v;
    return gameObject()->transformAs<RectTransform>();
}

void ScrollRect::RefreshLayout() {
    if (auto* c = GetComponentInParent<Canvas>()) c->UpdateLayout();
}

UiRect ScrollRect::ViewBounds() const {
    return viewport()->rectInParent();
}

UiRect ScrollRect::ContentBounds() const {
    // Layout rectangles of a tree share the canvas's units; they differ only where an element is
    // scaled, which scroll views are not.
    return contentRt->rectInParent();
}

vec2 ScrollRect::CalculateOffset(vec2 delta) const {
    vec2 offset{0};
    if (!contentRt || movementType == MovementType::Unrestricted) return offset;
    UiRect view = ViewBounds(), content = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        float cmin = content.min()[axis] + delta[axis], cmax = content.max()[axis] + delta[axis];
        float vmin = view.min()[axis], vmax = view.max()[axis];
        // Content smaller than the view is held at the end its pivot names (a list stays at the top).
        float excess = (vmax - vmin) - (cmax - cmin);
        // Treat the content as if it were as large as the view, grown about its pivot. View
        // 0..100, content 50..90, pivot 1: excess is 60, the range becomes -10..90, and the offset
        // of +10 lifts the content to the view's top.
        if (excess > 0) {
            float pivot = contentRt->pivot()[axis];
            cmin -= excess * pivot;
            cmax += excess * (1 - pivot);
        }
        if (cmin > vmin)
            offset[axis] = vmin - cmin;
        else if (cmax < vmax)
            offset[axis] = vmax - cmax;
    }
    return offset;
}

// Maps an overshoot to a smaller one of the same sign that approaches viewSize. In a view of 100,
// an overshoot of 100 shows as about 35 and one of 300 as about 62.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Callers check contentRt first. An unchanged position returns early without an event; after a
// move the layout is redone first, because normalizedPosition reads the resulting rectangles.
void ScrollRect::SetContentPosition(vec2 p) {
    auto* c = contentRt.Get();
    vec2 old = c->anchoredPosition();
    if (!horizontal) p.x = old.x;
    if (!vertical) p.y = old.y;
    if (p == old) return;
    c->SetAnchoredPosition(p);
    RefreshLayout();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!contentRt || !isActiveAndEnabled()) return;
    RefreshLayout();
    dragging = true;
    speed = vec2(0);
    pointerStartLocal = viewport()->ScreenToLocal(e.position);
    contentStart = contentRt->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging || !contentRt) return;
    vec2 local = viewport()->ScreenToLocal(e.position);
    // Measured from the start of the drag, not from the last event, so resistance at the edge does
    // not accumulate.
    vec2 pos = contentStart + (local - pointerStartLocal);
    // Past the edges the content follows the finger less and less.
    vec2 offset = CalculateOffset(pos - contentRt->anchoredPosition());
    if (movementType != MovementType::Unrestricted) pos += offset;
    if (movementType == MovementType::Elastic) {
        UiRect view = ViewBounds();
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging = false;
}

void ScrollRect::LateUpdate() {
    if (!contentRt) return;
    RefreshLayout();
    float dt = Time::unscaledDeltaTime();
    vec2 offset = CalculateOffset(vec2(0));
    if (!dragging && (offset != vec2(0) || speed != vec2(0))) {
        vec2 pos = contentRt->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Past an elastic edge the spring replaces inertia but starts from the current speed,
            // so a fling runs on a little before it turns back.
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float v = speed[axis];
                pos[axis] = SmoothDamp(pos[axis], pos[axis] + offset[axis], v, elasticity, dt);
                if (std::abs(v) < 1) v = 0;
                speed[axis] = v;
            } else if (inertia) {
                // The power makes the decay independent of frame rate: at 0.135, a speed of 1000
                // is 135 after one second, however that second is divided.
                speed[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(speed[axis]) < 1) speed[axis] = 0;
                pos[axis] += speed[axis] * dt;
            } else {
                speed[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            vec2 o = CalculateOffset(pos - contentRt->anchoredPosition());
            pos += o;
        }
        SetContentPosition(pos);
    }
    // Follow the content's real speed, smoothed: a frame of 0.02 s takes in a fifth of the new
    // value, one of 0.1 s or longer replaces it. Holding still before release lets the speed fade.
    if (dragging && inertia && dt > 0 && havePrev) {
        vec2 v = (contentRt->anchoredPosition() - prevPosition) / dt;
        speed = glm::mix(speed, v, std::min(1.0f, dt * 10));
    }
    prevPosition = contentRt->anchoredPosition();
    havePrev = true;
}

vec2 ScrollRect::normalizedPosition() {
    if (!contentRt) return vec2(0);
    UiRect view = ViewBounds(), content = ContentBounds();
    vec2 out{0};
    for (int axis = 0; axis < 2; ++axis) {
        float range = content.size()[axis] - view.size()[axis];
        out[axis] = range <= 0 ? (view.min()[axis] > content.min()[axis] ? 1.0f : 0.0f)
                               : (view.min()[axis] - content.min()[axis]) / range;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(vec2 p) {
    if (!contentRt) return;
    RefreshLayout();
    UiRect view = ViewBounds(), content = ContentBounds();
    vec2 pos = contentRt->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float range = content.size()[axis] - view.size()[axis];
        if (range <= 0) continue;
        // At p 0.25 with a range of 200, the content's low edge goes 50 below the view's.
        float wantMin = view.min()[axis] - std::clamp(p[axis], 0.0f, 1.0f) * range;
        pos[axis] += wantMin - content.min()[axis];
    }
    SetContentPosition(pos);
    speed = vec2(0);
}

}  // namespace eng
