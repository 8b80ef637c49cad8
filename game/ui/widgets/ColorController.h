#pragma once
// Colours the image (or, without one, the text) on its object with a category of the colour scheme,
// keeping the element's own alpha.
#include "engine/core/Behaviour.h"
#include "game/ui/ColorManager.h"

namespace GameUI {

class ColorController : public eng::Behaviour {
public:
    Common::Managers::ColorManager::ColorCategory category =
        Common::Managers::ColorManager::ColorCategory::MAIN_COLOR;

protected:
    void Awake() override;
};

}  // namespace GameUI

namespace Common::GameUI {
class ColorController : public ::GameUI::ColorController {};
}  // namespace Common::GameUI
