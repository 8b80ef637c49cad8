#pragma once
// The "multiRoomJoined" statistic; StatsManager::OnMultiRoomJoined queues it.
#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class OnMultiRoomJoinedStat final : public StatOf<OnMultiRoomJoinedStat> {
public:
    OnMultiRoomJoinedStat() : StatOf("multiRoomJoined") {}
};

}  // namespace Common::Statistics
