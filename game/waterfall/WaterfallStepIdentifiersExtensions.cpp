/*
 * Maps each known waterfall step to its settings name, its statistics id, a new adapter and, for
 * some, a manager type. The mappings are separate switches over the same enum, so a new step needs
 * a case in each of them and an entry in the header's array. TAPJOY_FLOOR_1, for example, is
 * "tapjoy_floor_1" in settings, "tapjoy-with-floor-1" in statistics and "_floor1" as placement
 * suffix.
 */
#include "game/ads/AdMobManager.h"
#include "game/ads/HeyzapManagerV2.h"
#include "game/ads/TapjoyManager.h"
#include "game/waterfall/AdMobAdWaterfallStep.h"
#include "game/waterfall/HeyzappAdWaterfallStep.h"
#include "game/waterfall/TapjoyAdWaterfallStep.h"
#include "game/waterfall/WaterfallStepIdentifier.h"

namespace Common::Managers {

using Common::Waterfall::IAdWaterfallStep;
using W = WaterfallStepIdentifier;

std::string WaterfallStepIdentifiersExtensions::ToStepSettingsIdentifier(W identifier) {
    switch (identifier) {
        case W::TAPJOY_WITH_FLOOR:
            return "tapjoy_with_floor";
        case W::TAPJOY_FLOOR_1:
            return "tapjoy_floor_1";
        case W::TAPJOY_FLOOR_2:
            return "tapjoy_floor_2";
        case W::TAPJOY_FLOOR_3:
            return "tapjoy_floor_3";
        case W::TAPJOY_FLOOR_4:
            return "tapjoy_floor_4";
        case W::TAPJOY_WITHOUT_FLOOR:
            return "tapjoy_without_floor";
        case W::HEYZAP:
            return "heyzap";
        case W::ADMOB:
            return "admob";
    }
    // Reached only by a value outside the enumerators, such as one cast from an arbitrary integer.
    return {};
}

// Spelled out case by case because the id cannot be had from the settings name by swapping
// underscores for hyphens: the numbered floors gain the word "with". The two names agree only for
// heyzap and admob.
std::string WaterfallStepIdentifiersExtensions::ToStepServerSideID(W identifier) {
    switch (identifier) {
        case W::TAPJOY_WITH_FLOOR:
            return "tapjoy-with-floor";
        case W::TAPJOY_FLOOR_1:
            return "tapjoy-with-floor-1";
        case W::TAPJOY_FLOOR_2:
            return "tapjoy-with-floor-2";
        case W::TAPJOY_FLOOR_3:
            return "tapjoy-with-floor-3";
        case W::TAPJOY_FLOOR_4:
            return "tapjoy-with-floor-4";
        case W::TAPJOY_WITHOUT_FLOOR:
            return "tapjoy-without-floor";
        case W::HEYZAP:
            return "heyzap";
        case W::ADMOB:
            return "admob";
    }
    return {};
}

// The Tapjoy steps share one adapter class and differ only in the suffix they pass, which ends the
// placement name and so must match the placements set up at Tapjoy.
std::shared_ptr<IAdWaterfallStep> WaterfallStepIdentifiersExtensions::ToAdWaterfallStep(W identifier) {
    using Common::Waterfall::TapjoyAdWaterfallStep;
    switch (identifier) {
        case W::TAPJOY_WITH_FLOOR:
            return std::make_shared<TapjoyAdWaterfallStep>("");
        case W::TAPJOY_FLOOR_1:
            return std::make_shared<TapjoyAdWaterfallStep>("_floor1");
        case W::TAPJOY_FLOOR_2:
            return std::make_shared<TapjoyAdWaterfallStep>("_floor2");
        case W::TAPJOY_FLOOR_3:
            return std::make_shared<TapjoyAdWaterfallStep>("_floor3");
        case W::TAPJOY_FLOOR_4:
            return std::make_shared<TapjoyAdWaterfallStep>("_floor4");
        case W::TAPJOY_WITHOUT_FLOOR:
            return std::make_shared<TapjoyAdWaterfallStep>("_nofloor");
        case W::HEYZAP:
            return std::make_shared<Common::Waterfall::HeyzappAdWaterfallStep>();
        case W::ADMOB:
            return std::make_shared<Common::Waterfall::AdMobAdWaterfallStep>();
    }
    return nullptr;
}

// Of the six Tapjoy steps only the one without a floor names the Tapjoy manager; the other five
// give no type.
std::optional<ManagerType> WaterfallStepIdentifiersExtensions::ToAppropriateManagerType(W identifier) {
    switch (identifier) {
        case W::TAPJOY_WITHOUT_FLOOR:
            return ManagerType::Of<TapjoyManager>();
        case W::HEYZAP:
            return ManagerType::Of<HeyzapManagerV2>();
        case W::ADMOB:
            return ManagerType::Of<AdMobManager>();
        // A step added to the enum without a case here also ends up with no manager type.
        default:
            return std::nullopt;
    }
}

}  // namespace Common::Managers
