/*
 * Answers colour lookups by scanning a list of category entries, which starts out as the default
 * scheme built here.
 */
#include "game/ui/ColorManager.h"

namespace Common::Managers {

eng::vec4 ColorManager::GetColorForCategory(ColorCategory category) const {
    for (const auto& entry : colors)
        if (entry.category == category) return entry.color;
    // Opaque, so an element with a missing category still shows.
    return {0, 0, 0, 1};
}

// Lookup goes by category and not by position, so the order is free; with a duplicate, the earlier
// entry wins.
std::vector<ColorManager::CategoryToColor> ColorManager::DefaultColors() {
    using C = ColorCategory;
    return {
        {C::MAIN_COLOR, {0.458f, 0.812f, 0.855f, 1}},
        {C::SECONDARY_COLOR, {0.761f, 0.635f, 0.537f, 1}},
        {C::HIGHLIGHT_COLOR, {0.82f, 0.855f, 0.506f, 1}},
        {C::FONT_COLOR, {0.134f, 0.134f, 0.134f, 1}},
        {C::THIRD_COLOR, {0.71f, 0.71f, 0.71f, 1}},
        {C::SECONDARY_FONT_COLOR, {0, 0, 0, 1}},
        {C::FONT_COLOR_RED, {0.9f, 0.134f, 0.134f, 1}},
        {C::FONT_COLOR_GREEN, {0.134f, 0.9f, 0.134f, 1}},
        {C::FONT_COLOR_WHITE, {1, 1, 1, 1}},
    };
}

}  // namespace Common::Managers
