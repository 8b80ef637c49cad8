/*
 * Mirrors PaymentInitStat's single product id under a different statistic name, with the base
 * fields visited last.
 */
#pragma once
// The "paymentSuccess" statistic; StatsManager::PaymentSuccess queues it.
#include <string>
#include <utility>

#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class PaymentSuccessStat final : public StatOf<PaymentSuccessStat> {
public:
    std::string productId;

    explicit PaymentSuccessStat(std::string productId)
        : StatOf("paymentSuccess"), productId(std::move(productId)) {}

    template <class F>
    void ForEachField(F&& f) const {
        // The key matches the one in PaymentInitStat; changing one alone makes the two differ.
        f("productId", productId);
        Stat::ForEachField(f);
    }
};

}  // namespace Common::Statistics
