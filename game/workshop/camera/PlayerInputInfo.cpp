/*
 * Reads the finger on the current drag area afresh at each call, looking up the last finger the
 * area reports among the engine's touches.
 */
#include "game/workshop/camera/PlayerInputInfo.h"

namespace Gameplay {

DragArea PlayerInputInfo::inputArea;

CurrentInputInfo PlayerInputInfo::ConstructInputInfo() {
    if (!inputArea.IsPressed()) return {eng::TouchPhase::Canceled, eng::vec3(0)};
    int finger = 0;
    std::optional<eng::Touch> touch;
    if (inputArea.LastFinger(finger)) touch = FindCurrentTouch(finger);
    // Pressed without any touch gives the struct's own defaults.
    if (!touch) return {};
    return {touch->phase, eng::vec3(touch->position, 0)};
}

std::optional<eng::Touch> PlayerInputInfo::FindCurrentTouch(int id) {
    const auto& touches = eng::Input::touches();
    for (const auto& t : touches)
        if (t.fingerId == id) return t;
    if (!touches.empty()) return touches.front();
    return std::nullopt;
}

}  // namespace Gameplay
