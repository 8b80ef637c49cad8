#pragma once
// The "ping" statistic; StatsManager::Ping queues it.
#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class PingStat final : public StatOf<PingStat> {
public:
    PingStat() : StatOf("ping") {}
};

}  // namespace Common::Statistics
