/*
 * Wraps one action text for a visitor, with the base Stat's fields after it.
 */
#pragma once
// The "blueprint" statistic; StatsManager::Blueprint queues it.
#include <string>
#include <utility>

#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class BlueprintStat final : public StatOf<BlueprintStat> {
public:
    std::string action;

    // Taken by value and moved, so a temporary string is not copied.
    explicit BlueprintStat(std::string action) : StatOf("blueprint"), action(std::move(action)) {}

    template <class F>
    void ForEachField(F&& f) const {
        f("action", action);
        Stat::ForEachField(f);
    }
};

}  // namespace Common::Statistics
