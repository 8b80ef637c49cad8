/*
 * Queues the definition of the game's placements with the Tapjoy manager as soon as the module is
 * made. Each name yields seven distinct placements, the bare name and six suffixed ones, so the
 * two default names give fourteen.
 */
#include "game/ads/TapjoyPlacementsModule.h"

#include "game/ads/TapjoyManager.h"
#include "game/core/OptionalManager.h"

namespace Common::Managers {

const std::vector<std::string>& TapjoyPlacementsModule::allSuffixes() {
    static const std::vector<std::string> suffixes = {"",        "_nofloor", "_floor1", "_floor2",
                                                      "_floor3", "_floor4",  "_floor5"};
    return suffixes;
}

TapjoyPlacementsModule::TapjoyPlacementsModule() : TapjoyPlacementsModule({"Common", "Rewarded"}) {}

TapjoyPlacementsModule::TapjoyPlacementsModule(std::vector<std::string> placementNames)
    : names(std::move(placementNames)) {
    auto* tapjoy = OptionalManager<TapjoyManager>();
    // Without the manager nothing is defined, but placements() still returns the names.
    if (tapjoy == nullptr) return;
    for (const auto& name : names) {
        // The bare name comes first, so the empty suffix then finds it already defined.
        tapjoy->AddOnConnectedCallback([tapjoy, name] {
            // The name is captured by value because the callback may run long after this loop and
            // its variable are gone.
            tapjoy->DefinePlacement(name);
            for (const auto& suffix : allSuffixes()) tapjoy->DefinePlacement(name + suffix);
        });
    }
}

}  // namespace Common::Managers
