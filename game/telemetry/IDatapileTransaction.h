#pragma once
// A group of event rows that is stored, and later sent, as one unit.
#include <string>

#include "game/telemetry/DatapileIdRef.h"

namespace Common::Connection {

class IDatapileTransaction {
public:
    virtual ~IDatapileTransaction() = default;
    virtual DatapileIdRef insert(const std::string& schema, const std::string& table,
                                 const DatapileDictionary& dictionary) = 0;
    virtual DatapileIdRef lookup(const std::string& schema, const std::string& table,
                                 const DatapileDictionary& dictionary) = 0;
    virtual DatapileIdRef ensure(const std::string& schema, const std::string& table,
                                 const DatapileDictionary& dictionary) = 0;
    virtual void commit() = 0;
};

}  // namespace Common::Connection
