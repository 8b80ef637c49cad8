#pragma once
// The kinds of ad a waterfall serves. Model keys and statistics use the lower-case name, logs the
// declared one.
#include <array>
#include <cstdint>
#include <string>

namespace Common::Waterfall {

enum class AdWaterfallType : std::int32_t { INTERSTITIAL = 0, REWARDED = 1, BANNER = 2 };

inline constexpr std::array<AdWaterfallType, 3> ALL_AD_WATERFALL_TYPES = {
    AdWaterfallType::INTERSTITIAL, AdWaterfallType::REWARDED, AdWaterfallType::BANNER};

inline std::string TypeName(AdWaterfallType type) {
    switch (type) {
        case AdWaterfallType::INTERSTITIAL:
            return "INTERSTITIAL";
        case AdWaterfallType::REWARDED:
            return "REWARDED";
        case AdWaterfallType::BANNER:
            return "BANNER";
    }
    return "UNKNOWN";
}

inline std::string LowerTypeName(AdWaterfallType type) {
    std::string name = TypeName(type);
    for (char& c : name) c = static_cast<char>(c - 'A' + 'a');
    return name;
}

}  // namespace Common::Waterfall
