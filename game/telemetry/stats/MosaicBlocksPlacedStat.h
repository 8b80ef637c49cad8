/*
 * Holds a number of blocks and hands it to a visitor before the base fields.
 */
#pragma once
// The "mosaicBlocksPlaced" statistic; StatsManager::MosaicBlocksPlaced queues it.
#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class MosaicBlocksPlacedStat final : public StatOf<MosaicBlocksPlacedStat> {
public:
    int count = 0;

    // The value is kept as passed, with no range check or summing here.
    explicit MosaicBlocksPlacedStat(int count) : StatOf("mosaicBlocksPlaced"), count(count) {}

    template <class F>
    void ForEachField(F&& f) const {
        f("count", count);
        Stat::ForEachField(f);
    }
};

}  // namespace Common::Statistics
