/*
 * Keeps the tint, draw state and hit test that graphics share. A fade is not stepped per frame:
 * CrossFadeColor records its ends and start time, and tintColor works out the present value
 * whenever asked.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* Graphic::rectTransform() const {
    return gameObject()->transformAs<RectTransform>();
}

void Graphic::CrossFadeColor(vec4 target, float duration, bool instant) {
    // Read before the fields below are overwritten, so a fade interrupted halfway from 1 to 0
    // continues from 0.5 without a jump.
    tintFrom = tintColor();
    tintTo = target;
    tintStart = Time::realtimeSinceStartupAsDouble();
    tintDuration = instant ? 0.0f : std::max(0.0f, duration);
}

vec4 Graphic::tintColor() const {
    // A zero duration yields the target at once and keeps the division below from dividing by
    // zero.
    if (tintDuration <= 0) return tintTo;
    float t = static_cast<float>((Time::realtimeSinceStartupAsDouble() - tintStart) / tintDuration);
    return glm::mix(tintFrom, tintTo, std::clamp(t, 0.0f, 1.0f));
}

vec4 Graphic::drawnColor() const {
    vec4 c = color * tintColor();
    c.a *= state.groupAlpha;
    return c;
}

bool Graphic::Raycast(vec2 p) const {
    auto* rt = rectTransform();
    if (rt == nullptr) return false;
    // Rectangle and clip are both in the unturned frame the layout made them in.
    p = rt->Unturn(p);
    if (!rt->screenRect().Contains(p)) return false;
    return !state.hasClip || state.clip.Contains(p);
}

void Graphic::SetDrawState(const DrawState& s) {
    state = s;
    owningCanvas = s.canvas;
}

}  // namespace eng
