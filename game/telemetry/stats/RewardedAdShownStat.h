#pragma once
// The "rewardedAdShown" statistic; StatsManager::RewardedAdShown queues it.
#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class RewardedAdShownStat final : public StatOf<RewardedAdShownStat> {
public:
    RewardedAdShownStat() : StatOf("rewardedAdShown") {}
};

}  // namespace Common::Statistics
