#include "engine/platform/Prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
bool Exec(sqlite3* db, const char* sql, std::string* error = nullptr) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        if (error != nullptr) *error = message != nullptr ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        return false;
    }
    return true;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}
}  // namespace

std::string UserDataFolder() {
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        base = fs::path(home) / ".local" / "share";
    else
        base = fs::temp_directory_path();
    return (base / "repairshop").string();
}

std::string DefaultPrefsPath() {
    return (fs::path(UserDataFolder()) / "prefs.db").string();
}

Prefs& Prefs::Instance() {
    auto* prefs = Runtime::Current().GetService<Prefs>();
    if (prefs == nullptr) throw std::logic_error("No preferences store is set up");
    return *prefs;
}

Prefs::Prefs(std::string path) : filePath(std::move(path)) {
    if (filePath.empty()) return;
    if (!Open() || !Load()) QuarantineAndReopen(db != nullptr ? sqlite3_errmsg(db) : "cannot open");
}

Prefs::~Prefs() {
    Save();
    Close();
}

bool Prefs::Open() {
    std::error_code ec;
    fs::path p(filePath);
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    if (sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db, 2000);
    std::string error;
    // A file that is not a database fails here, at the first statement that reads it.
    if (!Exec(db, "PRAGMA journal_mode=WAL;", &error) || !Exec(db, "PRAGMA synchronous=NORMAL;", &error) ||
        !Exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT;",
              &error)) {
        return false;
    }
    return true;
}

bool Prefs::Load() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs;", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    std::map<std::string, Value, std::less<>> loaded;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (key == nullptr) continue;
        switch (sqlite3_column_type(stmt, 1)) {
            case SQLITE_INTEGER:
                loaded[key] = static_cast<std::int32_t>(sqlite3_column_int64(stmt, 1));
                break;
            case SQLITE_FLOAT:
                loaded[key] = static_cast<float>(sqlite3_column_double(stmt, 1));
                break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                loaded[key] = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1)));
                break;
            }
            default:
                break;
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return false;
    values = std::move(loaded);
    return true;
}

void Prefs::Close() {
    if (db != nullptr) sqlite3_close_v2(db);
    db = nullptr;
}

void Prefs::QuarantineAndReopen(const std::string& reason) {
    Close();
    std::string target = filePath + ".damaged-" + Timestamp();
    for (int n = 1; fs::exists(target); ++n)
        target = filePath + ".damaged-" + Timestamp() + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(filePath, target, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignore;
        if (fs::exists(filePath + suffix)) fs::rename(filePath + suffix, target + suffix, ignore);
    }
    if (ec) {
        Log::Error("The preferences store " + filePath + " is damaged (" + reason +
                   ") and could not be moved aside (" + ec.message() + "); playing without saving.");
        filePath.clear();
        return;
    }
    movedAside = target;
    Log::Error("The preferences store " + filePath + " is damaged (" + reason + "); it was moved to " +
               target + " and the game starts with an empty store.");
    values.clear();
    if (!Open()) {
        Log::Error("Could not create a new preferences store at " + filePath + "; playing without saving.");
        Close();
        filePath.clear();
    }
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string Prefs::GetString(std::string_view key, const std::string& defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

void Prefs::Set(std::string_view key, Value value) {
    auto it = values.find(key);
    if (it != values.end()) {
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        values.emplace(std::string(key), std::move(value));
    }
    dirty.emplace(key);
}

void Prefs::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void Prefs::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

bool Prefs::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

std::optional<PrefType> Prefs::TypeOf(std::string_view key) const {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return static_cast<PrefType>(it->second.index());
}

std::optional<Prefs::Value> Prefs::Get(std::string_view key) const {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

void Prefs::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    dirty.emplace(key);
}

void Prefs::DeleteAll() {
    values.clear();
    dirty.clear();
    clearAll = true;
}

void Prefs::Save() {
    if (db == nullptr || (dirty.empty() && !clearAll)) return;
    std::string error;
    if (!Exec(db, "BEGIN IMMEDIATE;", &error)) {
        Log::Error("Saving the preferences failed: " + error);
        return;
    }
    bool ok = true;
    if (clearAll) ok = Exec(db, "DELETE FROM prefs;", &error);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    ok = ok && sqlite3_prepare_v2(db,
                                  "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                  "ON CONFLICT(key) DO UPDATE SET value=excluded.value;",
                                  -1, &upsert, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key=?1;", -1, &remove, nullptr) == SQLITE_OK;
    for (auto it = dirty.begin(); ok && it != dirty.end(); ++it) {
        const std::string& key = *it;
        auto found = values.find(key);
        sqlite3_stmt* stmt = found == values.end() ? remove : upsert;
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (found != values.end()) {
            const Value& v = found->second;
            if (auto* i = std::get_if<std::int32_t>(&v))
                sqlite3_bind_int64(stmt, 2, *i);
            else if (auto* f = std::get_if<float>(&v))
                sqlite3_bind_double(stmt, 2, *f);
            else {
                auto& s = std::get<std::string>(v);
                sqlite3_bind_text(stmt, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    if (!ok && error.empty()) error = sqlite3_errmsg(db);
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    if (ok && Exec(db, "COMMIT;", &error)) {
        dirty.clear();
        clearAll = false;
        return;
    }
    Exec(db, "ROLLBACK;");
    Log::Error("Saving the preferences failed: " + error);
}

}  // namespace eng
