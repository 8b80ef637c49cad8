#pragma once
// Rows of one transaction of a Datapile, built in order and stored together on commit().
#include <optional>
#include <string>
#include <vector>

#include "game/telemetry/DatapileOperation.h"
#include "game/telemetry/IDatapileTransaction.h"

namespace Common::Connection {

class IDatapile;

class DatapileTransaction final : public IDatapileTransaction {
public:
    explicit DatapileTransaction(IDatapile& owner) : datapile(owner) {}

    DatapileIdRef insert(const std::string& schema, const std::string& table,
                         const DatapileDictionary& dictionary) override;
    DatapileIdRef lookup(const std::string& schema, const std::string& table,
                         const DatapileDictionary& dictionary) override;
    DatapileIdRef ensure(const std::string& schema, const std::string& table,
                         const DatapileDictionary& dictionary) override;
    // Hands the rows, as one compact JSON array, to the datapile.
    void commit() override;

    // Each row as compact JSON: {"ts":..,"sch":..,"tbl":..,"op":..,"col":[{"n":..,"v"|"ref":..}]}.
    const std::vector<std::string>& rowTexts() const;

private:
    DatapileIdRef Append(DatapileOperation operation, const std::string& schema, const std::string& table,
                         const DatapileDictionary& dictionary);

    IDatapile& datapile;
    std::optional<std::vector<std::string>> rows;  // made on first use
};

}  // namespace Common::Connection
