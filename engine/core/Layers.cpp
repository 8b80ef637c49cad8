/*
 * Translates between layer numbers and names through the 32-entry table held by the current
 * Runtime, so the names last as long as that Runtime does.
 */
#include "engine/core/Layers.h"

#include "engine/core/Runtime.h"

namespace eng {

int LayerMask::NameToLayer(std::string_view name) {
    auto& names = Runtime::Current().layerNames;
    for (int i = 0; i < 32; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Runtime::Current().layerNames[layer];
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (auto n : names) {
        int layer = NameToLayer(n);
        // Unknown names add no bit. With the built-in names, "Water" (4) and "UI" (5) give 0x30.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= 32) return;
    Runtime::Current().layerNames[layer] = std::move(name);
}

}  // namespace eng
