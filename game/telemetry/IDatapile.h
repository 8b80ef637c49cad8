#pragma once
// An uploader of typed event rows that keeps them in the preferences store until they are sent.
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "game/telemetry/IDatapileTransaction.h"

namespace Common::Connection {

class IDatapile {
public:
    virtual ~IDatapile() = default;
    virtual std::unique_ptr<IDatapileTransaction> transaction() = 0;
    // Stores one committed transaction (a JSON array text of rows).
    virtual void add(const std::string& rows) = 0;
    virtual eng::Task send() = 0;
};

}  // namespace Common::Connection
