#pragma once
// The "multiRoomCreated" statistic; StatsManager::OnMultiRoomCreated queues it.
#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class OnMultiRoomCreatedStat final : public StatOf<OnMultiRoomCreatedStat> {
public:
    OnMultiRoomCreatedStat() : StatOf("multiRoomCreated") {}
};

}  // namespace Common::Statistics
