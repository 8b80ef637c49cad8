#pragma once
// The 32 object layers by name. Layers 0-5 are the engine's ("Default", "TransparentFX",
// "Ignore Raycast", 3 unnamed, "Water", "UI"); content names the others at start-up.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

class LayerMask {
public:
    static constexpr std::uint32_t Everything = 0xFFFFFFFFu;
    static int NameToLayer(std::string_view name);  // -1 if no layer has that name
    static std::string LayerToName(int layer);
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void SetLayerName(int layer, std::string name);
};

}  // namespace eng
