/*
 * Stores a reason text and reports it to a visitor as "adReason", then lets the base Stat report
 * its own fields.
 */
#pragma once
// The "shownAdWithReason" statistic; StatsManager::AdShownWithReason queues it.
#include <string>
#include <utility>

#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class AdShownWithReasonStat final : public StatOf<AdShownWithReasonStat> {
public:
    std::string adReason;

    explicit AdShownWithReasonStat(std::string reason)
        : StatOf("shownAdWithReason"), adReason(std::move(reason)) {}

    template <class F>
    void ForEachField(F&& f) const {
        // The literal is the key the visitor sees; renaming the member leaves it unchanged.
        f("adReason", adReason);
        Stat::ForEachField(f);
    }
};

}  // namespace Common::Statistics
