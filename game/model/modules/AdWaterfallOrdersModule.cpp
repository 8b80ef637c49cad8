/*
 * Declares the keys of both waterfall schemes for each ad type. The new scheme gets an order and a
 * weight for each of 25 lists, which makes 150 keys for three types; the old one gets a priority
 * for each of eight steps, which makes 24.
 */
#include "game/model/modules/AdWaterfallOrdersModule.h"

#include <cstdint>

namespace Common::Managers {

const std::vector<std::string>& AdWaterfallOrdersModule::typeNames() {
    static const std::vector<std::string> names = {"interstitial", "rewarded", "banner"};
    return names;
}

const std::vector<std::string>& AdWaterfallOrdersModule::stepIdentifiers() {
    static const std::vector<std::string> ids = {
        "tapjoy_with_floor", "tapjoy_floor_1",       "tapjoy_floor_2", "tapjoy_floor_3",
        "tapjoy_floor_4",    "tapjoy_without_floor", "heyzap",         "admob"};
    return ids;
}

void AdWaterfallOrdersModule::FillModelDescription(Common::Model::ModelDescription& d) {
    d.AddDescription(keyUsesNewWaterfall(), false);
    for (int n = 1; n <= LIST_COUNT; ++n) {
        for (const auto& type : typeNames()) {
            // Lists count from 1, and list 1 alone names any steps by default.
            d.AddDescription(keyWaterfallListOrder(type, n), n == 1 ? "heyzap, tapjoy_without_floor" : "");
            d.AddDescription(keyWaterfallListWeight(type, n), 1.0f);
        }
    }
    for (const auto& type : typeNames()) {
        for (const auto& id : stepIdentifiers()) {
            // For example, "waterfall.banner.admob" gets 2, while the six tapjoy steps share 0.
            const std::int32_t priority = id == "heyzap" ? 1 : id == "admob" ? 2 : 0;
            d.AddDescription(keyWaterfallPriority(type, id), priority);
        }
    }
}

}  // namespace Common::Managers
