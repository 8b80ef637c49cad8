#pragma once
// Parts and tools on order, by part or tool name: due times kept in the store's "deliveries" text and
// delivered (stock + 1 each) by the sweep that the shop and garage screens run every frame.
#include <optional>
#include <string>
#include <vector>

#include "game/model/OrderedMap.h"
#include "game/utils/LocalDateTime.h"

namespace Gameplay {

class DeliveryData {
public:
    static constexpr const char* DELIVERIES_KEY = "deliveries";
    // Where a "deliveries" text that cannot be read is kept, so that nothing is lost without a trace.
    static constexpr const char* DAMAGED_DELIVERIES_KEY = "deliveries.damaged";

    // Stored due times are seconds since the default date, written with enough digits to come back
    // to the millisecond. Anything not finite, before the default date or beyond this (about a century
    // after it) is never written, and is refused on reading, one entry at a time.
    static constexpr double MAX_DUE_SECONDS = 3.2e9;

    using Deliveries = Common::Model::OrderedMap<std::vector<LocalDateTime>>;

    // Empty when nothing is stored; a text that is not a map of due times is logged, moved aside and
    // read as empty. The text is parsed again only when it changed.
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
