/*
 * Turns event rows into compact JSON text as they are added and hands them over as one array on
 * commit. The three public row methods differ only in the operation they pass to Append, which
 * writes the row at once and returns its index, so that a later row can refer to an earlier one.
 * Nothing reaches the datapile before commit().
 */
#include "game/telemetry/DatapileTransaction.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/platform/Json.h"
#include "game/telemetry/IDatapile.h"
#include "game/telemetry/Util.h"

namespace Common::Connection {

namespace {
std::string NumberText(double value) {
    // JSON has no infinities or NaN.
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // which fits in 32 characters. It writes 3.0 as "3", hence the suffix below; 0.5 and 1e+30
    // stay as they are.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // Keep a float a float for the server's reader.
    if (text.find_first_of(".eE") == std::string::npos) text += ".0";
    return text;
}

std::string Column(const std::string& name, const DatapileValue& value) {
    std::string out = "{\"n\":" + eng::Json::Quote(name) + ",";
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, DatapileIdRef>) {
                out += "\"ref\":" + std::to_string(v.idx);
            } else if constexpr (std::is_same_v<V, std::nullptr_t>) {
                out += "\"v\":null";
            } else if constexpr (std::is_same_v<V, bool>) {
                out += std::string("\"v\":") + (v ? "true" : "false");
            } else if constexpr (std::is_same_v<V, std::int64_t>) {
                out += "\"v\":" + std::to_string(v);
            } else if constexpr (std::is_same_v<V, double>) {
                out += "\"v\":" + NumberText(v);
            } else {
                // Only std::string is left here; a new alternative in DatapileValue needs its own
                // branch above.
                out += "\"v\":" + eng::Json::Quote(v);
            }
        },
        value);
    return out + "}";
}
}  // namespace

DatapileIdRef DatapileTransaction::insert(const std::string& schema, const std::string& table,
                                          const DatapileDictionary& dictionary) {
    return Append(DatapileOperation::INSERT, schema, table, dictionary);
}

DatapileIdRef DatapileTransaction::lookup(const std::string& schema, const std::string& table,
                                          const DatapileDictionary& dictionary) {
    return Append(DatapileOperation::LOOKUP, schema, table, dictionary);
}

DatapileIdRef DatapileTransaction::ensure(const std::string& schema, const std::string& table,
                                          const DatapileDictionary& dictionary) {
    return Append(DatapileOperation::ENSURE, schema, table, dictionary);
}

DatapileIdRef DatapileTransaction::Append(DatapileOperation operation, const std::string& schema,
                                          const std::string& table, const DatapileDictionary& dictionary) {
    if (!rows) rows.emplace();
    std::string row = "{\"ts\":" + std::to_string(Util::now()) + ",\"sch\":" + eng::Json::Quote(schema) +
                      ",\"tbl\":" + eng::Json::Quote(table) + ",\"op\":\"" +
                      DatapileOperationName(operation) + "\",\"col\":[";
    bool first = true;
    for (const auto& [name, value] : dictionary) {
        if (!first) row += ",";
        first = false;
        row += Column(name, value);
    }
    row += "]}";
    rows->push_back(std::move(row));
    // Taken after the push, so the first row gets index 0.
    return DatapileIdRef{static_cast<int>(rows->size()) - 1};
}

const std::vector<std::string>& DatapileTransaction::rowTexts() const {
    // Gives the returned reference a target while no row exists; a reference taken that early
    // keeps showing this empty list.
    static const std::vector<std::string> none;
    return rows ? *rows : none;
}

// Without rows this stores "[]". The rows stay in place, so a second call would hand over the same
// ones again.
void DatapileTransaction::commit() {
    std::string text = "[";
    bool first = true;
    for (const auto& row : rowTexts()) {
        if (!first) text += ",";
        first = false;
        text += row;
    }
    datapile.add(text + "]");
}

}  // namespace Common::Connection
