#pragma once
// The "clickedSeeOtherGames" statistic; StatsManager::SeeOtherGamesClicked queues it.
#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class SeeOtherGamesClickedStat final : public StatOf<SeeOtherGamesClickedStat> {
public:
    SeeOtherGamesClickedStat() : StatOf("clickedSeeOtherGames") {}
};

}  // namespace Common::Statistics
