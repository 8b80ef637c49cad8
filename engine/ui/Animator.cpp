/*
 * Animates one object's scale, anchored position and alpha from named parameters. SetBool and
 * SetTrigger record the present pose and the start time and queue a tween or a keyframe run;
 * Update works out each queued item from the real time elapsed and writes it to the object. Tweens
 * are written first and keyframe runs after them, each list in starting order, so the last writer
 * of a property decides it. Listeners are called after the lists have been changed, since they may
 * start or stop animations themselves.
 */
#include "engine/ui/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
// Fast at first, slow at the end: half the time gives 1 - 0.5 * 0.5 = 0.75 of the way. The clamp
// holds a late frame at the end pose.
float EaseOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 1 - (1 - t) * (1 - t);
}
}  // namespace

// Adding a name again replaces its poses and sets it back to false, with no tween and no event.
void Animator::AddBool(const std::string& name, Pose whenTrue, Pose whenFalse, float duration) {
    bools[name] = {std::move(whenTrue), std::move(whenFalse), std::max(0.0f, duration), false};
}

void Animator::AddTrigger(const std::string& name, std::vector<Keyframe> keys) {
    // FireEvents stops at the first key not yet reached and Update takes the last key as the end,
    // so both need the keys in time order.
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    triggers[name] = std::move(keys);
}

bool Animator::HasParameter(const std::string& name) const {
    return bools.contains(name) || triggers.contains(name);
}

void Animator::SetBool(const std::string& name, bool value) {
    auto it = bools.find(name);
    if (it == bools.end()) {
        Log::Warning("Animator on " + gameObject()->GetName() + " has no parameter " + name);
        return;
    }
    // Setting the same value again neither restarts the tween nor calls the listeners.
    if (it->second.value == value) return;
    it->second.value = value;
    // The newest tween wins over older ones on the properties it sets.
    tweens.push_back({Read(), value ? it->second.whenTrue : it->second.whenFalse,
                      Time::realtimeSinceStartupAsDouble(), it->second.duration});
    const std::string state = it->first;  // a copy: listeners may change the parameters
    (value ? onStateEnter : onStateExit).Invoke(state);
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second.value;
}

void Animator::SetTrigger(const std::string& name) {
    auto it = triggers.find(name);
    if (it == triggers.end()) {
        Log::Warning("Animator on " + gameObject()->GetName() + " has no trigger " + name);
        return;
    }
    // The run holds its own copy of the keys, so replacing the trigger leaves it as it is. A
    // second SetTrigger adds another run beside the first.
    playing.push_back({it->first, it->second, Read(), Time::realtimeSinceStartupAsDouble()});
    std::vector<std::string> events;
    FireEvents(playing.back(), 0, events);  // keys at time 0 happen at once
    const std::string state = it->first;
    onStateEnter.Invoke(state);
    for (const auto& event : events) onAnimationEvent.Invoke(event);
}

void Animator::ResetTrigger(const std::string& name) {
    auto it = triggers.find(name);
    if (it == triggers.end()) return;
    // Stopped runs leave the object at the pose last written and send no further key events; each
    // one gets its own exit call.
    auto stopped = std::erase_if(playing, [&](const Playing& p) { return p.name == name; });
    const std::string state = it->first;
    for (std::size_t i = 0; i < stopped; ++i) onStateExit.Invoke(state);
}

// `eventsFired` moves past each key reached, with or without an event, so a key is sent once even
// when one frame passes several.
void Animator::FireEvents(Playing& p, float elapsed, std::vector<std::string>& out) {
    for (; p.eventsFired < p.keys.size() && p.keys[p.eventsFired].time <= elapsed; ++p.eventsFired)
        if (!p.keys[p.eventsFired].event.empty()) out.push_back(p.keys[p.eventsFired].event);
}

bool Animator::isPlaying() const {
    return !tweens.empty() || !playing.empty();
}

// Without a RectTransform or a CanvasGroup the defaults stand: position 0, alpha 1.
Animator::Values Animator::Read() const {
    Values v;
    v.scale = transform()->localScale();
    if (auto* rt = gameObject()->transformAs<RectTransform>()) v.position = rt->anchoredPosition();
    if (auto* g = GetComponent<CanvasGroup>()) v.alpha = g->alpha;
    return v;
}

// Properties the target leaves empty stay empty in the result, and Write then does not touch them.
Animator::Pose Animator::Mix(const Values& from, const Pose& to, float t) {
    Pose p;
    if (to.scale) p.scale = glm::mix(from.scale, *to.scale, t);
    if (to.position) p.position = glm::mix(from.position, *to.position, t);
    if (to.alpha) p.alpha = from.alpha + (*to.alpha - from.alpha) * t;
    return p;
}

void Animator::Write(const Pose& pose, const Values&) {
    if (pose.scale) transform()->SetLocalScale(*pose.scale);
    if (pose.position)
        if (auto* rt = gameObject()->transformAs<RectTransform>()) rt->SetAnchoredPosition(*pose.position);
    if (pose.alpha) {
        auto* g = GetComponent<CanvasGroup>();
        if (g == nullptr) g = gameObject()->AddComponent<CanvasGroup>();
        g->alpha = *pose.alpha;
    }
}

void Animator::Update() {
    double now = Time::realtimeSinceStartupAsDouble();
    Values base = Read();
    for (auto& tw : tweens) {
        float t = tw.duration <= 0 ? 1.0f : static_cast<float>((now - tw.start) / tw.duration);
        Write(Mix(tw.from, tw.to, EaseOut(t)), base);
    }
    // Removed only after the write above, which for a tween past its end has already set the end
    // pose.
    std::erase_if(tweens, [&](const Tween& tw) { return tw.duration <= 0 || now - tw.start >= tw.duration; });
    for (auto& p : playing) {
        // Only what some keyframe animates is written.
        bool hasScale = false, hasPosition = false, hasAlpha = false;
        for (const auto& k : p.keys) {
            hasScale = hasScale || k.pose.scale.has_value();
            hasPosition = hasPosition || k.pose.position.has_value();
            hasAlpha = hasAlpha || k.pose.alpha.has_value();
        }
        auto only = [&](const Values& v) {
            Pose out;
            if (hasScale) out.scale = v.scale;
            if (hasPosition) out.position = v.position;
            if (hasAlpha) out.alpha = v.alpha;
            return out;
        };
        auto elapsed = static_cast<float>(now - p.start);
        // Between the keyframes around `elapsed`; before the first, from the pose the trigger found.
        Values prev = p.from;
        float prevTime = 0;
        const Keyframe* next = nullptr;
        // Lays each key already passed over the starting pose, so `prev` holds the latest value of
        // every property and `next` is the first key still ahead.
        for (const auto& k : p.keys) {
            if (k.time > elapsed) {
                next = &k;
                break;
            }
            Pose at = Mix(prev, k.pose, 1);
            if (at.scale) prev.scale = *at.scale;
            if (at.position) prev.position = *at.position;
            if (at.alpha) prev.alpha = *at.alpha;
            prevTime = k.time;
        }
        if (next == nullptr) {
            Write(only(prev), base);
            continue;
        }
        // With keys at 0.2 and 0.6 and 0.3 elapsed, the mix is 0.1 / 0.4 = 0.25 of the way.
        float span = next->time - prevTime;
        Pose mixed = Mix(prev, next->pose, span <= 0 ? 1.0f : (elapsed - prevTime) / span);
        Pose held = only(prev);
        // A property the next key leaves out holds still until that key. Scale keyed at 0 and 1
        // with an alpha-only key at 0.5 rests until 0.5, then moves.
        if (!mixed.scale) mixed.scale = held.scale;
        if (!mixed.position) mixed.position = held.position;
        if (!mixed.alpha) mixed.alpha = held.alpha;
        Write(mixed, base);
    }
    // Listeners are called once the list is settled: they may set parameters and start triggers.
    std::vector<std::string> events, finished;
    for (auto& p : playing) {
        // Events are gathered before finished runs are removed, so the last key's event is still
        // sent.
        FireEvents(p, static_cast<float>(now - p.start), events);
        if (p.keys.empty() || now - p.start >= p.keys.back().time) finished.push_back(p.name);
    }
    std::erase_if(playing,
                  [&](const Playing& p) { return p.keys.empty() || now - p.start >= p.keys.back().time; });
    for (const auto& event : events) onAnimationEvent.Invoke(event);
    for (const auto& state : finished) onStateExit.Invoke(state);
}

}  // namespace eng
