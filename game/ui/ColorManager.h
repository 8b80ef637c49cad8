#pragma once
// The UI's colour scheme: one colour per category, authored on the manager; widgets and lists ask it
// by category so that a re-skin is one edit.
#include <vector>

#include "engine/core/Math.h"
#include "game/core/Manager.h"

namespace Common::Managers {

class ColorManager : public Manager {
public:
    enum class ColorCategory {
        MAIN_COLOR = 0,
        SECONDARY_COLOR = 1,
        HIGHLIGHT_COLOR = 2,
        FONT_COLOR = 3,
        THIRD_COLOR = 4,
        SECONDARY_FONT_COLOR = 5,
        FONT_COLOR_RED = 6,
        FONT_COLOR_GREEN = 7,
        FONT_COLOR_WHITE = 8,
    };
    struct CategoryToColor {
        ColorCategory category;
        eng::vec4 color;
    };

    std::vector<CategoryToColor> colors = DefaultColors();

    void Init() override {}
    // The first entry of that category; black when there is none.
    eng::vec4 GetColorForCategory(ColorCategory category) const;

    static std::vector<CategoryToColor> DefaultColors();
};

}  // namespace Common::Managers
