#pragma once
// Stands for the identity of an earlier row of the same transaction, which the server fills in.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Common::Connection {

struct DatapileIdRef {
    int idx = 0;  // the row's zero-based index in its transaction
};

// A column value: written unchanged, except a reference, which becomes "ref".
using DatapileValue = std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, DatapileIdRef>;
// Columns in the order they are written.
using DatapileDictionary = std::vector<std::pair<std::string, DatapileValue>>;

}  // namespace Common::Connection
