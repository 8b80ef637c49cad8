#pragma once
// The "itemCrafted" statistic; StatsManager::ItemCrafted queues it.
#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class ItemCraftedStat final : public StatOf<ItemCraftedStat> {
public:
    ItemCraftedStat() : StatOf("itemCrafted") {}
};

}  // namespace Common::Statistics
