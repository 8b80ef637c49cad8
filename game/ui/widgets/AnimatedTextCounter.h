#pragma once
// A number on a text that counts up towards its target in bumps (halving the gap each 0.15 s), with a
// small scale pop and a coin sound per bump. Decreases jump at once.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace GameUI {

class AnimatedTextCounter : public eng::Behaviour {
public:
    static constexpr float BUMPS_INTERVAL = 0.15f;
    static constexpr float BUMP_X_SCALE = 1.125f;
    static constexpr float BUMP_Y_SCALE = 1.1f;

    bool playCoinBumpSound = true;
    // The shown text, "{0}" standing for the number: a unit goes around it ("{0} 分").
    std::string format = "{0}";

    void AnimateTo(int to, bool immediate);
    void Animate(int from, int to);
    int current() const { return currentValue; }
    int target() const { return targetValue; }

protected:
    void Awake() override;
    void OnGUI() override;

    virtual void PlayBumpSound();

private:
    void Bump();
    void Show();

    eng::Handle<eng::Text> text;
    int currentValue = 0;
    int targetValue = 0;
    double lastBumpTime = 0;
};

}  // namespace GameUI

namespace Common::GameUI {

class AnimatedTextCounter : public ::GameUI::AnimatedTextCounter {
protected:
    void PlayBumpSound() override;
};

}  // namespace Common::GameUI
