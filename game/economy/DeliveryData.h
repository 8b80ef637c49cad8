#pragma once
// Parts and tools on order, by part or tool name: due times kept in the store's "deliveries" text and
// delivered (stock + 1 each) by the sweep that the shop and garage screens run every frame.
#include <string>
#include <vector>

#include "game/economy/LocalDateTime.h"
#include "game/model/OrderedMap.h"

namespace Gameplay {

class DeliveryData {
public:
    static constexpr const char* DELIVERIES_KEY = "deliveries";
    // Where a "deliveries" text that cannot be read is kept, so that nothing is lost without a trace.
    static constexpr const char* DAMAGED_DELIVERIES_KEY = "deliveries.damaged";

    using Deliveries = Common::Model::OrderedMap<std::vector<LocalDateTime>>;

    // Empty when nothing is stored; a damaged text is logged, moved aside and read as empty.
    static Deliveries GetPartsWithDeliveries();
    static std::vector<LocalDateTime> GetPartDeliveries(const std::string& key);
    static bool HasDelivery(const std::string& key);
    // The earliest due time after now; MinDate() when there is none.
    static LocalDateTime GetNextDeliveryTime(const std::string& key);
    static void AddDelivery(const std::string& key, LocalDateTime deliveryTime, int quantity = 1);
    // The paid instant delivery: the earliest order of the key and anything due within a second of it.
    static void RemoveNextDelivery(const std::string& key);
    // The per-frame sweep: delivers what has come due and rewrites the store.
    static void Update();
    static void SaveDictionary(Deliveries& deliveries);
    static void RemoveOldDates(Deliveries& deliveries);
};

}  // namespace Gameplay
