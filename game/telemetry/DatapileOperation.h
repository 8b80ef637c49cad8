#pragma once
// What the server is asked to do with an event row; written as the name in lower case.
#include <cstdint>

namespace Common::Connection {

enum class DatapileOperation : std::int32_t { INSERT = 0, LOOKUP = 1, ENSURE = 2 };

const char* DatapileOperationName(DatapileOperation operation);

}  // namespace Common::Connection
