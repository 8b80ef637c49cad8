#pragma once
// One press of a buy button buys once: a press that follows the last accepted one within a double
// tap's time (two fingers in one frame, or a quick second tap on the button that the first press has
// just turned into another offer, or on the list below a screen that the first press closed) is taken
// as part of the same press. Used by the order, replace and shop screens, each with guards of its own.
#include <optional>

namespace Gameplay {

class PressGuard {
public:
    // Real-time seconds; a little above the usual double-tap interval of touch screens.
    static constexpr double DOUBLE_TAP_SECONDS = 0.4;

    void Reset() { lastAccepted.reset(); }
    // As if a press was accepted now: a list that becomes current again when the screen above it closes
    // under the first tap of a double tap ignores the second, which would open another row.
    void Arm();
    // True for a press to act on (and from then on the window starts again); false for the second
    // half of a double tap.
    bool Accept();

private:
    std::optional<double> lastAccepted;
};

}  // namespace Gameplay
