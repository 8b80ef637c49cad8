#include "game/economy/DeliveryData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Json.h"
#include "engine/platform/Prefs.h"
#include "game/economy/GlobalData.h"
#include "game/model/JSONHelper.h"
#include "game/utils/LocalTime.h"

namespace Gameplay {

namespace {
using Stored = Common::Model::OrderedMap<std::vector<double>>;

// The stored text as last read, so that the per-frame sweep parses it only when it changed.
struct Cache {
    std::uint64_t version = 0;        // of the store it was read from (0: nothing read yet)
    std::optional<std::string> text;  // the text that was read; none when nothing readable was stored
    Stored stored;
    double earliest = std::numeric_limits<double>::infinity();  // seconds of the earliest due time
    bool rewrite = false;                                       // entries were refused: write the rest
};
Cache cache;

bool Acceptable(double seconds) {
    return std::isfinite(seconds) && seconds >= 0 && seconds <= DeliveryData::MAX_DUE_SECONDS;
}

// A text written by an older build may hold Infinity or NaN, which is not JSON: read as null outside
// texts, so that only those entries are refused.
std::string WithoutNonFiniteWords(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            out += c;
            if (c == '\\' && i + 1 < text.size())
                out += text[++i];
            else if (c == '"')
                inText = false;
            continue;
        }
        if (c == '"') inText = true;
        bool replaced = false;
        for (std::string_view word : {"-Infinity", "Infinity", "NaN"}) {
            if (text.substr(i, word.size()) == word) {
                out += "null";
                i += word.size() - 1;
                replaced = true;
                break;
            }
        }
        if (!replaced) out += c;
    }
    return out;
}

std::string Describe(const eng::JsonValue& value) {
    switch (value.type()) {
        case eng::JsonValue::Type::Null:
            return "null";
        case eng::JsonValue::Type::Bool:
            return value.asBool() ? "true" : "false";
        case eng::JsonValue::Type::Int:
        case eng::JsonValue::Type::Float:
            return Common::Model::NumberFormat::FormatDouble(value.asFloat());
        case eng::JsonValue::Type::String:
            return "\"" + value.asString().substr(0, 40) + "\"";
        case eng::JsonValue::Type::List:
            return "a list";
        case eng::JsonValue::Type::Map:
            return "a map";
    }
    return "?";
}

// Reads the stored text one entry at a time: a due time that is not a number, not finite or absurd
// is refused on its own and the rest of the map is kept. nullopt when the text as a whole is not a map
// of lists (not JSON, a number...).
std::optional<Stored> Parse(const std::string& text, std::vector<std::string>& refused) {
    eng::JsonValue tree = eng::Json::Parse(text);
    if (tree.isNull()) tree = eng::Json::Parse(WithoutNonFiniteWords(text));
    if (tree.isList() && tree.asList().empty()) return Stored{};
    if (!tree.isMap()) return std::nullopt;
    Stored stored;
    for (const auto& [key, value] : tree.asMap()) {
        if (value.isMap() && value.asMap().empty()) {
            stored.Set(key, {});
            continue;
        }
        if (!value.isList()) {
            refused.push_back(key + ": " + Describe(value));
            continue;
        }
        std::vector<double> seconds;
        seconds.reserve(value.asList().size());
        for (const eng::JsonValue& element : value.asList()) {
            std::optional<double> due;
            try {
                due = Common::Model::JSONHelper::Deserialize<double>(element);
            } catch (const std::exception&) {
            }
            if (due && Acceptable(*due))
                seconds.push_back(*due);
            else
                refused.push_back(key + ": " + Describe(element));
        }
        stored.Set(key, std::move(seconds));
    }
    return stored;
}

double Earliest(const Stored& stored) {
    double earliest = std::numeric_limits<double>::infinity();
    for (const auto& [key, seconds] : stored)
        for (double s : seconds) earliest = std::min(earliest, s);
    return earliest;
}

void Remember(const eng::Prefs& prefs, std::optional<std::string> text, Stored stored, bool rewrite) {
    cache.version = prefs.version();
    cache.text = std::move(text);
    cache.earliest = Earliest(stored);
    cache.stored = std::move(stored);
    cache.rewrite = rewrite;
}

// The stored form: seconds since the default date by key; empty when nothing (readable) is stored.
const Stored& ReadStored() {
    eng::Prefs& prefs = eng::Prefs::Instance();
    if (cache.version == prefs.version()) return cache.stored;
    const std::string* text = prefs.FindString(DeliveryData::DELIVERIES_KEY);
    if (text == nullptr) {
        Remember(prefs, std::nullopt, {}, false);
        return cache.stored;
    }
    if (cache.text && *text == *cache.text) {
        cache.version = prefs.version();
        return cache.stored;
    }
    std::vector<std::string> refused;
    std::optional<Stored> stored = Parse(*text, refused);
    if (!stored) {
        eng::Log::Warning(
            std::string("Stored deliveries cannot be read (not a map of due times); kept under \"") +
            DeliveryData::DAMAGED_DELIVERIES_KEY + "\" and starting with no deliveries");
        prefs.SetString(DeliveryData::DAMAGED_DELIVERIES_KEY, *text);
        prefs.DeleteKey(DeliveryData::DELIVERIES_KEY);
        Remember(prefs, std::nullopt, {}, false);
        return cache.stored;
    }
    if (!refused.empty()) {
        std::string list;
        for (std::size_t i = 0; i < refused.size() && i < 5; ++i) list += (i > 0 ? ", " : "") + refused[i];
        if (refused.size() > 5) list += ", …";
        eng::Log::Warning("Refused " + std::to_string(refused.size()) + " stored due time(s) (" + list +
                          "); the text as it was is kept under \"" + DeliveryData::DAMAGED_DELIVERIES_KEY +
                          "\" and the other deliveries stay");
        prefs.SetString(DeliveryData::DAMAGED_DELIVERIES_KEY, *text);
    }
    Remember(prefs, *prefs.FindString(DeliveryData::DELIVERIES_KEY), std::move(*stored), !refused.empty());
    return cache.stored;
}

void WriteStored(Stored stored) {
    eng::Prefs& prefs = eng::Prefs::Instance();
    std::string text = Common::Model::JSONHelper::ToJSON(stored, 0, true);
    prefs.SetString(DeliveryData::DELIVERIES_KEY, text);
    Remember(prefs, std::move(text), std::move(stored), false);
}
}  // namespace

DeliveryData::Deliveries DeliveryData::GetPartsWithDeliveries() {
    Deliveries deliveries;
    for (const auto& [key, seconds] : ReadStored()) {
        auto& dates = deliveries[key];
        dates.reserve(seconds.size());
        for (double s : seconds) dates.push_back(LocalTime::FromFloat(s));
    }
    return deliveries;
}

std::vector<LocalDateTime> DeliveryData::GetPartDeliveries(const std::string& key) {
    const auto* seconds = ReadStored().Find(key);
    std::vector<LocalDateTime> dates;
    if (seconds == nullptr) return dates;
    dates.reserve(seconds->size());
    for (double s : *seconds) dates.push_back(LocalTime::FromFloat(s));
    return dates;
}

bool DeliveryData::HasDelivery(const std::string& key) {
    const auto* seconds = ReadStored().Find(key);
    return seconds != nullptr && !seconds->empty();
}

LocalDateTime DeliveryData::GetNextDeliveryTime(const std::string& key) {
    const LocalDateTime now = LocalTime::Now();
    std::optional<LocalDateTime> next;
    for (const auto& due : GetPartDeliveries(key))
        if (due > now && (!next || due < *next)) next = due;
    return next.value_or(LocalTime::MinDate());
}

void DeliveryData::AddDelivery(const std::string& key, LocalDateTime deliveryTime, int quantity) {
    if (!Acceptable(LocalTime::ToFloat(deliveryTime))) {
        eng::Log::Warning("A delivery of " + key + " due " +
                          Common::Model::NumberFormat::FormatDouble(LocalTime::ToFloat(deliveryTime)) +
                          " s after the default date is refused: not a time the store can keep");
        return;
    }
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
    // The same sweep as SaveDictionary(GetPartsWithDeliveries()), done on the stored form. It runs
    // every frame: while nothing is due and the text is unchanged it costs a comparison.
    const Stored& current = ReadStored();
    const double now = LocalTime::ToFloat(LocalTime::Now());
    if (cache.earliest > now && !cache.rewrite) return;
    Stored stored = current;
    for (auto& [key, seconds] : stored) {
        std::erase_if(seconds, [&](double due) {
            if (due > now) return false;
            GlobalData::AddPart(key);
            return true;
        });
    }
    WriteStored(std::move(stored));
}

void DeliveryData::SaveDictionary(Deliveries& deliveries) {
    RemoveOldDates(deliveries);
    Stored stored;
    for (auto& [key, dates] : deliveries) {
        auto& seconds = stored[key];
        seconds.reserve(dates.size());
        for (auto due : dates) {
            const double s = LocalTime::ToFloat(due);
            if (Acceptable(s))
                seconds.push_back(s);
            else
                eng::Log::Warning("A due time of " + key + " that the store cannot keep is not written");
        }
    }
    WriteStored(std::move(stored));
}

void DeliveryData::RemoveOldDates(Deliveries& deliveries) {
    const LocalDateTime now = LocalTime::Now();
    for (auto& [key, dates] : deliveries) {
        std::erase_if(dates, [&](LocalDateTime due) {
            // A time that is not a number is no due time: it is neither delivered nor kept.
            if (due > now || std::isnan(LocalTime::ToFloat(due))) return false;
            GlobalData::AddPart(key);
            return true;
        });
    }
}

}  // namespace Gameplay
