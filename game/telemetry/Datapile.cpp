/*
 * Stores event rows in the preferences under numbered keys and posts them together as one form
 * field. nextId is the next number to write: add fills it, and send gathers the numbers below it
 * and starts again at 1.
 */
#include "game/telemetry/Datapile.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Http.h"
#include "engine/platform/Json.h"
#include "engine/platform/Prefs.h"
#include "game/telemetry/DatapileTransaction.h"
#include "game/telemetry/DatapileUtil.h"

namespace Common::Connection {

// Continues behind rows left by an earlier run; the count stops at the first free number.
Datapile::Datapile(std::string url) : homeUrl(std::move(url)) {
    auto& prefs = eng::Prefs::Instance();
    while (prefs.HasKey(DatapileUtil::key(nextId))) ++nextId;
}

std::unique_ptr<IDatapileTransaction> Datapile::transaction() {
    return std::make_unique<DatapileTransaction>(*this);
}

int Datapile::generateId() {
    return nextId++;
}

void Datapile::resetId() {
    nextId = 1;
}

void Datapile::add(const std::string& rows) {
    try {
        auto& prefs = eng::Prefs::Instance();
        prefs.SetString(DatapileUtil::key(nextId), rows);
        // Moves on only after the row was set, so a throwing SetString leaves the number free for
        // the next row.
        ++nextId;
        prefs.Save();
    } catch (const std::exception& e) {
        eng::Log::Error(e.what());
    }
}

eng::Task Datapile::send() {
    auto& prefs = eng::Prefs::Instance();
    std::string data = "[";
    bool first = true;
    for (int id = 1; id < nextId; ++id) {
        const std::string key = DatapileUtil::key(id);
        if (!prefs.HasKey(key)) continue;
        if (!first) data += ",";
        first = false;
        // Each row becomes a JSON string, not a nested object: {"a":1} is sent as "{\"a\":1}".
        data += eng::Json::Quote(prefs.GetString(key));
        prefs.DeleteKey(key);
    }
    data += "]";
    // Done before the wait, so rows added meanwhile start at 1 and belong to the next send.
    resetId();
    prefs.Save();
    eng::Log::Info("Event Data sending: " + data);
    auto request = eng::Http::Instance().PostForm(homeUrl + "event/track", {{"data", data}});
    co_await eng::WaitFor(request);
    eng::Log::Info("Event Data Sent");
}

}  // namespace Common::Connection
