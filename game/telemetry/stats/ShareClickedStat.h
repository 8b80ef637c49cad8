#pragma once
// The "shareClicked" statistic; StatsManager::ShareClicked queues it.
#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class ShareClickedStat final : public StatOf<ShareClickedStat> {
public:
    ShareClickedStat() : StatOf("shareClicked") {}
};

}  // namespace Common::Statistics
