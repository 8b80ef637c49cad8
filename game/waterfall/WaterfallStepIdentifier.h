#pragma once
// The waterfall steps this game knows, and for each its model form, its step id, a new adapter and
// the network manager it stands for (only the networks with a manager of their own have one).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/core/ManagerType.h"
#include "game/waterfall/IAdWaterfallStep.h"

namespace Common::Managers {

enum class WaterfallStepIdentifier : std::int32_t {
    TAPJOY_WITH_FLOOR = 0,
    TAPJOY_FLOOR_1 = 1,
    TAPJOY_FLOOR_2 = 2,
    TAPJOY_FLOOR_3 = 3,
    TAPJOY_FLOOR_4 = 4,
    TAPJOY_WITHOUT_FLOOR = 5,
    HEYZAP = 6,
    ADMOB = 7,
};

inline constexpr std::array<WaterfallStepIdentifier, 8> ALL_WATERFALL_STEP_IDENTIFIERS = {
    WaterfallStepIdentifier::TAPJOY_WITH_FLOOR,
    WaterfallStepIdentifier::TAPJOY_FLOOR_1,
    WaterfallStepIdentifier::TAPJOY_FLOOR_2,
    WaterfallStepIdentifier::TAPJOY_FLOOR_3,
    WaterfallStepIdentifier::TAPJOY_FLOOR_4,
    WaterfallStepIdentifier::TAPJOY_WITHOUT_FLOOR,
    WaterfallStepIdentifier::HEYZAP,
    WaterfallStepIdentifier::ADMOB};

class WaterfallStepIdentifiersExtensions {
public:
    // The enumerator's name in lower case ("tapjoy_floor_1"); empty for an unknown value.
    static std::string ToStepSettingsIdentifier(WaterfallStepIdentifier identifier);
    // What statistics report ("tapjoy-with-floor-1"); empty for an unknown value.
    static std::string ToStepServerSideID(WaterfallStepIdentifier identifier);
    // A new adapter on every call; null for an unknown value.
    static std::shared_ptr<Common::Waterfall::IAdWaterfallStep> ToAdWaterfallStep(
        WaterfallStepIdentifier identifier);
    static std::optional<ManagerType> ToAppropriateManagerType(WaterfallStepIdentifier identifier);
};

}  // namespace Common::Managers
