#pragma once
// The "shownAd" statistic; StatsManager::AdShown queues it.
#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class AdShownStat final : public StatOf<AdShownStat> {
public:
    AdShownStat() : StatOf("shownAd") {}
};

}  // namespace Common::Statistics
