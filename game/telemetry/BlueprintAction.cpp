/*
 * Maps each blueprint action to a string literal, which callers need not free; they must expect
 * null for a number cast from outside.
 */
#include "game/telemetry/BlueprintAction.h"

namespace Common::Statistics {

const char* BlueprintActionWireName(BlueprintAction action) {
    switch (action) {
        case BlueprintAction::CRAFTED:
            return "crafted";
        case BlueprintAction::MANUALLY_FILLED:
            return "manually_filled";
        case BlueprintAction::AUTO_FILLED:
            return "auto_filled";
    }
    return nullptr;
}

}  // namespace Common::Statistics
