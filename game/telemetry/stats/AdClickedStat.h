#pragma once
// The "clickedAd" statistic; StatsManager::AdClicked queues it.
#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class AdClickedStat final : public StatOf<AdClickedStat> {
public:
    AdClickedStat() : StatOf("clickedAd") {}
};

}  // namespace Common::Statistics
