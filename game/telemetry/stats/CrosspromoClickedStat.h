#pragma once
// The "crosspromoClicked" statistic; StatsManager::CrosspromoClicked queues it.
#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class CrosspromoClickedStat final : public StatOf<CrosspromoClickedStat> {
public:
    CrosspromoClickedStat() : StatOf("crosspromoClicked") {}
};

}  // namespace Common::Statistics
