#pragma once
// Why an ad was shown, for the "shownAdWithReason" statistic; the numbers are fixed.
#include <cstdint>

namespace Common::Statistics {

enum class AdReason : std::int32_t {
    MOSAIC_TITLE = 0,
    MOSAIC_PAUSE = 1,
    MOSAIC_BLOCKS_ALL = 2,
    MOSAIC_BLOCKS_BASIC = 3,
    MOSAIC_BLOCKS_ORGANIC = 4,
    MOSAIC_BLOCKS_CUSTOM = 5,
    MOSAIC_BLOCKS_FURNITURE = 6,
    MOSAIC_CLOTHES = 7,
    MOSAIC_REMOVEADS = 8,
    MOSAIC_PETS = 9,
};

// The enumerator's name in lower case, as the server receives it ("mosaic_title"); null for a
// number outside the enumeration.
const char* AdReasonWireName(AdReason reason);

}  // namespace Common::Statistics
