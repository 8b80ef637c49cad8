#pragma once
// The event-row uploader: each committed transaction is stored at once under stats.datapile.<n>
// (n = 1, 2, ...), and send() posts every stored one in a single request and forgets them.
#include <memory>
#include <string>

#include "game/telemetry/IDatapile.h"

namespace Common::Connection {

class Datapile final : public IDatapile {
public:
    // Resumes numbering after the transactions an earlier run left in the store.
    explicit Datapile(std::string homeUrl);

    std::unique_ptr<IDatapileTransaction> transaction() override;
    void add(const std::string& rows) override;
    // Posts the stored transactions as the form field "data" to homeUrl + "event/track".
    eng::Task send() override;
    int generateId();
    void resetId();

    int nextId = 1;
    std::string homeUrl;
};

}  // namespace Common::Connection
