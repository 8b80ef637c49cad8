#include "game/economy/DeliveryData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "game/economy/GlobalData.h"
#include "game/model/JSONHelper.h"
#include "game/utils/MiscTime.h"

namespace Gameplay {

namespace {
using Stored = Common::Model::OrderedMap<std::vector<float>>;

void SetAside(eng::Prefs& prefs, const std::string& text, const std::string& reason) {
    eng::Log::Warning(std::string("Stored deliveries cannot be read (") + reason + "); kept under \"" +
                      DeliveryData::DAMAGED_DELIVERIES_KEY + "\" and starting with no deliveries");
    prefs.SetString(DeliveryData::DAMAGED_DELIVERIES_KEY, text);
    prefs.DeleteKey(DeliveryData::DELIVERIES_KEY);
}

// The stored form: seconds since the default date by key; empty when nothing (readable) is stored.
Stored ReadStored() {
    eng::Prefs& prefs = eng::Prefs::Instance();
    if (!prefs.HasKey(DeliveryData::DELIVERIES_KEY)) return {};
    const std::string text = prefs.GetString(DeliveryData::DELIVERIES_KEY);
    std::optional<Stored> stored;
    try {
        stored = Common::Model::JSONHelper::Deserialize<Stored>(text);
    } catch (const std::exception& e) {
        SetAside(prefs, text, e.what());
        return {};
    }
    if (!stored) {
        SetAside(prefs, text, "not JSON");
        return {};
    }
    return std::move(*stored);
}

void WriteStored(const Stored& stored) {
    eng::Prefs::Instance().SetString(DeliveryData::DELIVERIES_KEY,
                                     Common::Model::JSONHelper::ToJSON(stored, 0, true));
}
}  // namespace

DeliveryData::Deliveries DeliveryData::GetPartsWithDeliveries() {
    Deliveries deliveries;
    for (auto& [key, seconds] : ReadStored()) {
        auto& dates = deliveries[key];
        dates.reserve(seconds.size());
        for (float s : seconds) dates.push_back(Misc::FromFloat(s));
    }
    return deliveries;
}

std::vector<LocalDateTime> DeliveryData::GetPartDeliveries(const std::string& key) {
    Deliveries deliveries = GetPartsWithDeliveries();
    const auto* dates = deliveries.Find(key);
    return dates ? *dates : std::vector<LocalDateTime>{};
}

bool DeliveryData::HasDelivery(const std::string& key) {
    return !GetPartDeliveries(key).empty();
}

LocalDateTime DeliveryData::GetNextDeliveryTime(const std::string& key) {
    const LocalDateTime now = Misc::Now();
    std::optional<LocalDateTime> next;
    for (const auto& due : GetPartDeliveries(key))
        if (due > now && (!next || due < *next)) next = due;
    return next.value_or(Misc::MinDate());
}

void DeliveryData::AddDelivery(const std::string& key, LocalDateTime deliveryTime, int quantity) {
    Deliveries deliveries = GetPartsWithDeliveries();
    auto& dates = deliveries[key];
    for (int i = 0; i < quantity; ++i) dates.push_back(deliveryTime);
    SaveDictionary(deliveries);
}

void DeliveryData::RemoveNextDelivery(const std::string& key) {
    Deliveries deliveries = GetPartsWithDeliveries();
    auto* dates = deliveries.Find(key);
    if (dates == nullptr || dates->empty()) return;
    const LocalDateTime earliest = *std::min_element(dates->begin(), dates->end());
    const auto batchEnd = earliest + std::chrono::duration<double>(1.0);
    std::erase_if(*dates, [&](LocalDateTime due) {
        if (due >= batchEnd) return false;
        GlobalData::AddPart(key);
        return true;
    });
    SaveDictionary(deliveries);
}

void DeliveryData::Update() {
    // The same sweep as SaveDictionary(GetPartsWithDeliveries()), done on the stored form: it runs
    // every frame, and a stored time read back as a date and narrowed again is the same float.
    Stored stored = ReadStored();
    const LocalDateTime now = Misc::Now();
    for (auto& [key, seconds] : stored) {
        std::erase_if(seconds, [&](float due) {
            if (Misc::FromFloat(due) > now) return false;
            GlobalData::AddPart(key);
            return true;
        });
    }
    WriteStored(stored);
}

void DeliveryData::SaveDictionary(Deliveries& deliveries) {
    RemoveOldDates(deliveries);
    Stored stored;
    for (auto& [key, dates] : deliveries) {
        auto& seconds = stored[key];
        seconds.reserve(dates.size());
        for (auto due : dates) seconds.push_back(Misc::ToFloat(due));
    }
    WriteStored(stored);
}

void DeliveryData::RemoveOldDates(Deliveries& deliveries) {
    const LocalDateTime now = Misc::Now();
    for (auto& [key, dates] : deliveries) {
        std::erase_if(dates, [&](LocalDateTime due) {
            if (due > now) return false;
            GlobalData::AddPart(key);
            return true;
        });
    }
}

}  // namespace Gameplay
