/*
 * Maps each ad reason to a string literal that callers need not free. The names are written out
 * one by one, so renaming an enumerator leaves the name sent unchanged.
 */
#include "game/telemetry/AdReason.h"

namespace Common::Statistics {

const char* AdReasonWireName(AdReason reason) {
    switch (reason) {
        case AdReason::MOSAIC_TITLE:
            return "mosaic_title";
        case AdReason::MOSAIC_PAUSE:
            return "mosaic_pause";
        case AdReason::MOSAIC_BLOCKS_ALL:
            return "mosaic_blocks_all";
        case AdReason::MOSAIC_BLOCKS_BASIC:
            return "mosaic_blocks_basic";
        case AdReason::MOSAIC_BLOCKS_ORGANIC:
            return "mosaic_blocks_organic";
        case AdReason::MOSAIC_BLOCKS_CUSTOM:
            return "mosaic_blocks_custom";
        case AdReason::MOSAIC_BLOCKS_FURNITURE:
            return "mosaic_blocks_furniture";
        case AdReason::MOSAIC_CLOTHES:
            return "mosaic_clothes";
        case AdReason::MOSAIC_REMOVEADS:
            return "mosaic_removeads";
        case AdReason::MOSAIC_PETS:
            return "mosaic_pets";
    }
    // Reached by a number cast to the type without an enumerator. Leaving out a default case lets
    // the compiler warn about a new reason without a name.
    return nullptr;
}

}  // namespace Common::Statistics
