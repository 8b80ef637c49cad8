/*
 * Holds the id of a product and gives it to a visitor before the base fields.
 */
#pragma once
// The "paymentInit" statistic; StatsManager::PaymentInit queues it.
#include <string>
#include <utility>

#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class PaymentInitStat final : public StatOf<PaymentInitStat> {
public:
    std::string productId;

    explicit PaymentInitStat(std::string productId)
        : StatOf("paymentInit"), productId(std::move(productId)) {}

    // Const, so visiting reads the statistic and leaves the stored id in place.
    template <class F>
    void ForEachField(F&& f) const {
        f("productId", productId);
        Stat::ForEachField(f);
    }
};

}  // namespace Common::Statistics
