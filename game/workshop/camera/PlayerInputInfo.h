#pragma once
// The drag area of the workshop screen in front (the overview, or the fix minigame while it runs) and
// the finger that presses it. The screen that becomes current sets inputArea; tap input and the
// minigame read inputInfo.
#include <optional>

#include "engine/input/Input.h"
#include "game/workshop/camera/CurrentInputInfo.h"
#include "game/workshop/camera/DragArea.h"

namespace Gameplay {

class PlayerInputInfo {
public:
    static DragArea inputArea;

    // Canceled at (0, 0, 0) while the area is missing or not pressed.
    static CurrentInputInfo ConstructInputInfo();
    static CurrentInputInfo inputInfo() { return ConstructInputInfo(); }
    // The touch with that finger id; else the first touch, if any.
    static std::optional<eng::Touch> FindCurrentTouch(int id);
};

}  // namespace Gameplay
