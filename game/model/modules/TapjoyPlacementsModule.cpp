/*
 * Keeps a list of placement names, which the caller may replace with its own, and offers one fixed
 * list of suffixes that is the same for every instance.
 */
#include "game/model/modules/TapjoyPlacementsModule.h"

namespace Common::Managers {

const std::vector<std::string>& TapjoyPlacementsModule::allSuffixes() {
    // Built on the first call and shared by later ones, so returning a reference is fine.
    static const std::vector<std::string> suffixes = {"",        "_nofloor", "_floor1", "_floor2",
                                                      "_floor3", "_floor4",  "_floor5"};
    return suffixes;
}

TapjoyPlacementsModule::TapjoyPlacementsModule() : names{"Common", "Rewarded"} {}
TapjoyPlacementsModule::TapjoyPlacementsModule(std::vector<std::string> placementNames)
    : names(std::move(placementNames)) {}

}  // namespace Common::Managers
