#pragma once
// Keeps an interface element clear of the ad banner: every half second it compares the banner's
// height with the last one seen and moves (MOVE) or squeezes (FLATTEN) the element by the difference
// from its authored position. No banner is shown in this game, so the element stays where it is.
#include "engine/core/Behaviour.h"

namespace eng {
class RectTransform;
}

namespace Common::Managers {

class MoveIfBannerEnabled : public eng::Behaviour {
public:
    enum class Direction { UP = 0, DOWN = 1 };
    enum class Mode { MOVE = 0, FLATTEN = 1 };
    static constexpr float checkInterval = 0.5f;  // seconds of real time

    Direction direction = Direction::DOWN;
    Mode mode = Mode::MOVE;

    // The banner's height in pixels: 0 when ad-free and while no banner is shown.
    static float BannerHeight();
    // The height of an adaptive banner on this screen, in pixels (not used while no banner is shown).
    static int CalculateAdMobSmartBannerHeight();

    float baseYOffset = 0;
    float nextCheckTime = 0;
    float lastBannerHeight = 0;

protected:
    void Awake() override;
    void OnGUI() override;

private:
    eng::RectTransform* rectTransform() const;
};

}  // namespace Common::Managers
