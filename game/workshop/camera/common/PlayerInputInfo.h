#pragma once
// The shared-library copy of PlayerInputInfo, with an input area of its own; no screen of this game
// sets or reads it.
#include <optional>

#include "engine/input/Input.h"
#include "game/workshop/camera/DragArea.h"
#include "game/workshop/camera/common/CurrentInputInfo.h"

namespace Common::Gameplay {

class PlayerInputInfo {
public:
    static ::Gameplay::DragArea inputArea;

    static CurrentInputInfo ConstructInputInfo();
    static CurrentInputInfo inputInfo() { return ConstructInputInfo(); }
    static std::optional<eng::Touch> FindCurrentTouch(int id);
};

}  // namespace Common::Gameplay
