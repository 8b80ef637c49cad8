#pragma once
// Restricts automatic rotation to the game's orientation family.
#include "game/core/Manager.h"

namespace Common::Managers {

class ScreenOrientationManager : public Manager {
public:
    enum class EOrientation { PORTRAIT = 0, LANDSCAPE = 1 };
    EOrientation orientation = EOrientation::LANDSCAPE;

    void Init() override;
};

}  // namespace Common::Managers
