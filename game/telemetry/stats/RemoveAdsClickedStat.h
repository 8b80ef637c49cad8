#pragma once
// The "clickedRemoveAds" statistic; StatsManager::RemoveAdsClicked queues it.
#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class RemoveAdsClickedStat final : public StatOf<RemoveAdsClickedStat> {
public:
    RemoveAdsClickedStat() : StatOf("clickedRemoveAds") {}
};

}  // namespace Common::Statistics
