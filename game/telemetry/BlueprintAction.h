#pragma once
// What happened to a blueprint, for the "blueprint" statistic; the numbers are fixed.
#include <cstdint>

namespace Common::Statistics {

enum class BlueprintAction : std::int32_t {
    CRAFTED = 0,
    MANUALLY_FILLED = 1,
    AUTO_FILLED = 2,
};

// The enumerator's name in lower case ("manually_filled"); null for a number outside the enumeration.
const char* BlueprintActionWireName(BlueprintAction action);

}  // namespace Common::Statistics
