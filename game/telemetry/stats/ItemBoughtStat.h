/*
 * Records an item id with a count and visits them in that order, then the base fields.
 */
#pragma once
// The "itemBought" statistic; StatsManager::ItemBought queues it.
#include <string>
#include <utility>

#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class ItemBoughtStat final : public StatOf<ItemBoughtStat> {
public:
    std::string itemId;
    int count = 0;

    ItemBoughtStat(std::string itemId, int count)
        : StatOf("itemBought"), itemId(std::move(itemId)), count(count) {}

    template <class F>
    void ForEachField(F&& f) const {
        f("itemId", itemId);
        // The visitor gets an int here and a string above, so it must accept both types.
        f("count", count);
        Stat::ForEachField(f);
    }
};

}  // namespace Common::Statistics
