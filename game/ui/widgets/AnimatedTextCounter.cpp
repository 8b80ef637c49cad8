/*
 * Counts a number up on a text. AnimateTo or Animate sets the target, then OnGUI calls Bump at
 * intervals until the current value reaches it. Each bump moves the value, redraws the text and
 * enlarges the object, and OnGUI eases the scale between bumps.
 */
#include "game/ui/widgets/AnimatedTextCounter.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/ui/widgets/WidgetSounds.h"

namespace GameUI {

void AnimatedTextCounter::Awake() {
    text = GetComponent<eng::Text>();
    currentValue = 0;
    Show();
}

void AnimatedTextCounter::AnimateTo(int to, bool immediate) {
    // An equal or lower target lands here too, so it is shown without a pop or a sound.
    if (immediate || currentValue >= to) {
        currentValue = targetValue = to;
        Show();
        return;
    }
    targetValue = to;
    // The first step is taken at once instead of waiting for OnGUI.
    Bump();
}

void AnimatedTextCounter::Animate(int from, int to) {
    currentValue = from;
    targetValue = to;
}

void AnimatedTextCounter::Bump() {
    lastBumpTime = eng::Time::realtimeSinceStartupAsDouble();
    transform()->SetLocalScale({BUMP_X_SCALE, BUMP_Y_SCALE, 1});
    // Going from 0 to 10 shows 5, 7, 8, 9, 10. The minimum step of 1 matters because a gap of 1
    // halves to 0, and the outer min stops at the target.
    currentValue = std::min(targetValue, currentValue + std::max(1, (targetValue - currentValue) / 2));
    Show();
    if (playCoinBumpSound) PlayBumpSound();
}

void AnimatedTextCounter::OnGUI() {
    double now = eng::Time::realtimeSinceStartupAsDouble();
    // Unit scale also makes the test below fail, so nothing eases once the target is reached.
    if (currentValue == targetValue)
        transform()->SetLocalScale({1, 1, 1});
    else if (now > lastBumpTime + BUMPS_INTERVAL)
        Bump();
    if (transform()->localScale().x > 1) {
        float t = static_cast<float>((now - lastBumpTime) / BUMPS_INTERVAL);
        t = std::clamp(t, 0.0f, 1.0f);
        transform()->SetLocalScale(
            {eng::Lerp(BUMP_X_SCALE, 1.0f, t) * BUMP_Y_SCALE, eng::Lerp(BUMP_Y_SCALE, 1.0f, t), 1});
    }
}

void AnimatedTextCounter::Show() {
    auto* t = text.Get();
    if (t == nullptr) return;
    // Works on a copy, so the placeholder survives for the next redraw; a format without it shows
    // the bare number.
    std::string shown = format;
    if (auto at = shown.find("{0}"); at != std::string::npos)
        shown.replace(at, 3, std::to_string(currentValue));
    else
        shown = std::to_string(currentValue);
    t->SetText(shown);
}

void AnimatedTextCounter::PlayBumpSound() {
    WidgetSounds::Play(Gameplay::Audio::GameSound::COIN_BUMP);
}

}  // namespace GameUI

namespace Common::GameUI {

void AnimatedTextCounter::PlayBumpSound() {
    ::GameUI::WidgetSounds::PlayClip("coin_bump");
}

}  // namespace Common::GameUI
