#pragma once
// The "crosspromoShown" statistic; StatsManager::CrosspromoShown queues it.
#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class CrosspromoShownStat final : public StatOf<CrosspromoShownStat> {
public:
    CrosspromoShownStat() : StatOf("crosspromoShown") {}
};

}  // namespace Common::Statistics
