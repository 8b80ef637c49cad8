/*
 * Builds the store key of a numbered transaction, 3 giving "stats.datapile.3", and the wire names
 * of row operations.
 */
#include "game/telemetry/DatapileUtil.h"

#include "game/telemetry/DatapileOperation.h"

namespace Common::Connection {

std::string DatapileUtil::key(int id) {
    return "stats.datapile." + std::to_string(id);
}

const char* DatapileOperationName(DatapileOperation operation) {
    switch (operation) {
        case DatapileOperation::INSERT:
            return "insert";
        case DatapileOperation::LOOKUP:
            return "lookup";
        case DatapileOperation::ENSURE:
            return "ensure";
    }
    // Reached only by a value outside the enumeration.
    return "insert";
}

}  // namespace Common::Connection
