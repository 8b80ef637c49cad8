/*
 * Keeps typed key-value preferences in memory and mirrors them to an SQLite file. Getters and
 * setters work on the values map; changes are noted in dirty or clearAll, and Save writes them in
 * one transaction, normally from EndFrame. The file is opened by OpenWritable, and a failure goes
 * to Classify, which chooses between waiting, reading without writing, trying again later and
 * moving a damaged file aside. Save calls Retry while there is no connection and the state is
 * Waiting or NotSaving. Adopt then merges the file's contents with the changes made meanwhile, so
 * a late opening does not lose them.
 */
#include "engine/platform/Prefs.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
// Runs statements whose rows do not matter. The message is allocated by SQLite and must go back
// through sqlite3_free, which accepts null; when there is none, the text of the result code stands
// in for it.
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

// Local time to the second, 15 characters. Two calls within one second give the same text, so
// QuarantineAndReopen adds a counter when the name is taken.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}
}  // namespace

// Tries XDG_DATA_HOME, then HOME, then the temporary folder; a variable set to an empty text
// counts as unset. With HOME=/home/u alone the result is /home/u/.local/share/repairshop. The
// folder is not created here but by the constructor of Prefs.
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

namespace {
// Shared by all stores of the process, so a version number is not given out twice, even when one
// store replaces another. A reader that remembers a version can therefore compare it for equality
// alone.
std::atomic<std::uint64_t> lastVersion{0};
std::uint64_t NextVersion() {
    return ++lastVersion;
}
}  // namespace

// An empty path opens no file. Otherwise the constructor tries once to open the store and leaves a
// failure to Classify, so an unusable file results in a state and a log line rather than an
// exception for the caller.
Prefs::Prefs(std::string path) : filePath(std::move(path)), changeVersion(NextVersion()) {
    if (filePath.empty()) return;
    std::error_code ec;
    const fs::file_status status = fs::status(filePath, ec);
    // A missing file passes this test, since SQLite creates it later. A folder or a device is
    // refused before SQLite or the quarantine could touch it.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        const char* kind = fs::is_directory(status) ? "a folder" : "not a regular file";
        Enter(PrefsState::Unavailable, "The preferences store " + filePath + " is " + kind +
                                           "; it is left alone and the game is played without saving.");
        return;
    }
    fs::path p(filePath);
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    Values loaded;
    // A short lock by another program passes within the busy timeout; a longer one makes the store wait.
    const Failure failure = OpenWritable(2000, loaded);
    if (failure.code == SQLITE_OK) {
        values = std::move(loaded);
        currentState = PrefsState::Saving;
    } else {
        Classify(failure);
    }
}

// Save needs the connection, so it comes before Close.
Prefs::~Prefs() {
    Save();
    Close();
}

namespace {
// The first statement that reads the file fails for a file that is not a database.
const char* const OPEN_SQL =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT;";

// Extended result codes carry the basic code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff is 5, SQLITE_BUSY. Codes must pass through here before they are compared with basic
// ones.
int Primary(int code) {
    return code & 0xff;
}

bool IsDamage(int code) {
    return Primary(code) == SQLITE_NOTADB || Primary(code) == SQLITE_CORRUPT;
}

bool IsBusy(int code) {
    return Primary(code) == SQLITE_BUSY || Primary(code) == SQLITE_LOCKED;
}

bool IsNotWritable(int code) {
    const int primary = Primary(code);
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
           primary == SQLITE_AUTH;
}

// Escapes what would end or alter the path inside a URI: a '?' would start the parameters and a
// '#' the fragment. The path "/tmp/a b#1" becomes "file:/tmp/a%20b%231". The path is made absolute
// first, and other bytes, UTF-8 included, pass unchanged.
std::string UriPath(const std::string& path) {
    std::string out = "file:";
    for (unsigned char c : fs::absolute(path).string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string Describe(int code, const std::string& message) {
    return message.empty() ? sqlite3_errstr(code) : message;
}
}  // namespace

// Opens the file, creates the table if needed and reads all rows. The member db is replaced only
// when all of this worked; on failure the new connection is closed and the previous one stays. A
// failure with code SQLITE_OK means success, and after any other code the contents of loaded must
// not be used.
Prefs::Failure Prefs::OpenWritable(int busyMilliseconds, Values& loaded) {
    sqlite3* connection = nullptr;
    int rc =
        sqlite3_open_v2(filePath.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Failure failure;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(connection, 1);
        sqlite3_busy_timeout(connection, busyMilliseconds);
        char* message = nullptr;
        rc = sqlite3_exec(connection, OPEN_SQL, nullptr, nullptr, &message);
        if (rc != SQLITE_OK) failure = {rc, message != nullptr ? message : ""};
        sqlite3_free(message);
        // SQLite falls back to a read-only connection when the file is write-protected, and the
        // opening statements can still succeed if the table already exists. Asking the connection
        // finds this now instead of at the first save.
        if (rc == SQLITE_OK && sqlite3_db_readonly(connection, "main") == 1)
            failure = {SQLITE_READONLY, "the file cannot be written"};
        else if (rc == SQLITE_OK)
            failure = Load(connection, loaded);
    } else {
        // A failed open usually still yields a connection that holds the message and must be
        // closed, which happens below; closing null is harmless.
        failure = {connection != nullptr ? sqlite3_extended_errcode(connection) : rc,
                   connection != nullptr ? sqlite3_errmsg(connection) : ""};
    }
    if (failure.code != SQLITE_OK) {
        sqlite3_close_v2(connection);
        return failure;
    }
    // The caller's timeout covers the opening only. Later saves wait up to two seconds for a lock.
    sqlite3_busy_timeout(connection, 2000);
    Close();
    db = connection;
    return {};
}

// Reads a file that cannot be written. SQLite can only read a WAL store in place when it can write the
// shared-memory file beside it, so the file is read as it stands (immutable) when no log is beside it,
// and otherwise from a copy of both in the temporary folder, so that changes still in the log count.
Prefs::Failure Prefs::LoadReadOnly(Values& loaded) {
    std::error_code ec;
    const std::string wal = filePath + "-wal";
    if (fs::exists(wal, ec) && fs::file_size(wal, ec) > 0 && !ec) {
        std::string folder = (fs::temp_directory_path(ec) / "repairshop-store-XXXXXX").string();
        if (!ec && mkdtemp(folder.data()) != nullptr) {
            const fs::path copy = fs::path(folder) / "prefs.db";
            std::error_code copyError;
            fs::copy_file(filePath, copy, copyError);
            // SQLite finds the log by its name, so the copy must be called prefs.db-wal to belong
            // to prefs.db.
            if (!copyError) fs::copy_file(wal, copy.string() + "-wal", copyError);
            Failure failure{SQLITE_CANTOPEN, "cannot copy the store to read it"};
            if (!copyError) {
                sqlite3* connection = nullptr;
                // Opened for writing although it is only read, so that SQLite can create the
                // shared-memory file it needs to read the log.
                int rc = sqlite3_open_v2(copy.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
                failure = rc == SQLITE_OK ? Load(connection, loaded)
                                          : Failure{rc, connection ? sqlite3_errmsg(connection) : ""};
                sqlite3_close_v2(connection);
            }
            fs::remove_all(folder, ec);
            // Success and damage are both final answers; damage makes Classify move the original
            // aside. Any other failure falls through to reading the main file without its log.
            if (failure.code == SQLITE_OK || IsDamage(failure.code)) return failure;
        }
        Log::Warning("The write-ahead log of the preferences store " + filePath +
                     " cannot be read; its latest changes are not loaded.");
    }
    sqlite3* connection = nullptr;
    int rc = sqlite3_open_v2((UriPath(filePath) + "?immutable=1").c_str(), &connection,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Failure failure = rc == SQLITE_OK ? Load(connection, loaded)
                                      : Failure{rc, connection ? sqlite3_errmsg(connection) : ""};
    sqlite3_close_v2(connection);
    return failure;
}

// Replaces loaded with the rows of the table. An error in mid-read leaves it partly filled and is
// reported through the returned failure.
Prefs::Failure Prefs::Load(sqlite3* connection, Values& loaded) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(connection, "SELECT key, value FROM prefs;", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return {sqlite3_extended_errcode(connection), sqlite3_errmsg(connection)};
    loaded.clear();
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (key == nullptr) continue;
        // The value column is ANY in a STRICT table, so SQLite keeps integers, reals and texts in
        // the type they were bound with, and that type picks the alternative here. Rows holding
        // null or a blob are skipped.
        switch (sqlite3_column_type(stmt, 1)) {
            case SQLITE_INTEGER:
                loaded[key] = static_cast<std::int32_t>(sqlite3_column_int64(stmt, 1));
                break;
            case SQLITE_FLOAT:
                loaded[key] = static_cast<float>(sqlite3_column_double(stmt, 1));
                break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                // The length comes from SQLite rather than from a terminator, so a text with a
                // zero byte inside survives.
                loaded[key] = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1)));
                break;
            }
            default:
                break;
        }
    }
    Failure failure;
    // The loop also ends on an error, and any code but SQLITE_DONE is one. It is read before later
    // calls on the connection can replace it.
    if (rc != SQLITE_DONE) failure = {sqlite3_extended_errcode(connection), sqlite3_errmsg(connection)};
    sqlite3_finalize(stmt);
    return failure;
}

void Prefs::Close() {
    if (db != nullptr) sqlite3_close_v2(db);
    db = nullptr;
}

// Why the file could not be opened for writing decides what happens to it: only damage moves it aside.
void Prefs::Classify(const Failure& failure) {
    const std::string reason = Describe(failure.code, failure.message);
    if (IsDamage(failure.code)) {
        QuarantineAndReopen(reason);
        return;
    }
    // A busy file is healthy, so it is neither read nor moved. Retry may lead here again, and the
    // state test keeps the log to one line per wait.
    if (IsBusy(failure.code)) {
        if (currentState != PrefsState::Waiting)
            Enter(PrefsState::Waiting, "The preferences store " + filePath +
                                           " is in use by another program (" + reason +
                                           "); waiting for it before the game starts.");
        return;
    }
    std::error_code ec;
    const bool exists = fs::exists(filePath, ec);
    Values loaded;
    // A file that does not exist counts as read and empty, so that the changes in memory are kept
    // by Adopt.
    Failure read = exists ? LoadReadOnly(loaded) : Failure{};
    if (exists && IsDamage(read.code)) {
        QuarantineAndReopen(Describe(read.code, read.message));
        return;
    }
    const bool readable = read.code == SQLITE_OK;
    if (readable) Adopt(std::move(loaded));
    // A file that may not be written ends in ReadOnly or Unavailable, which Save does not retry.
    // Other errors, such as a full disk, end in NotSaving, which it does.
    if (IsNotWritable(failure.code)) {
        if (readable)
            Enter(PrefsState::ReadOnly, "The preferences store " + filePath + " cannot be written (" +
                                            reason + "); it was read and the game is played without saving.");
        else
            Enter(PrefsState::Unavailable, "The preferences store " + filePath + " cannot be opened (" +
                                               reason + "); the game is played without saving.");
        return;
    }
    Enter(PrefsState::NotSaving, "The preferences store " + filePath + " cannot be written (" + reason + ")" +
                                     (readable ? "; it was read" : "") +
                                     " and progress is kept in memory until the disk accepts it again.");
}

// What was read replaces what is in memory, except for the changes made since, which stay on top.
void Prefs::Adopt(Values loaded) {
    // After DeleteAll the file's rows are outdated, so only the changes made since then count.
    if (clearAll) loaded.clear();
    // With a=1 and b=2 in the file, a set to 5 and b deleted in memory, the result is a=5 alone.
    // The dirty keys stay noted, because the file does not have these changes until the next Save.
    for (const std::string& key : dirty) {
        auto mine = values.find(key);
        if (mine == values.end())
            loaded.erase(key);
        else
            loaded[key] = mine->second;
    }
    values = std::move(loaded);
    changeVersion = NextVersion();
}

// Sets the state and logs the reason. A fault is counted only on a change of state, so repeating
// the same one does not raise the count.
void Prefs::Enter(PrefsState state, const std::string& logLine) {
    const bool fault =
        state == PrefsState::ReadOnly || state == PrefsState::NotSaving || state == PrefsState::Unavailable;
    if (fault && state != currentState) ++faults;
    currentState = state;
    if (fault || state == PrefsState::Waiting)
        Log::Error(logLine);
    else
        Log::Info(logLine);
}

// A waiting store tries to open its file; a store whose disk refused it tries to write again.
void Prefs::Retry() {
    // Called from Save, so possibly each frame; nextRetry limits the attempts to one per 250 ms
    // while waiting and one per two seconds otherwise. The short busy timeouts, 50 ms or none,
    // keep an attempt from holding up the frame.
    const auto now = Clock::now();
    if (now < nextRetry) return;
    const bool waiting = currentState == PrefsState::Waiting;
    nextRetry = now + (waiting ? std::chrono::milliseconds(250) : std::chrono::seconds(2));
    Values loaded;
    const Failure failure = OpenWritable(waiting ? 50 : 0, loaded);
    if (failure.code != SQLITE_OK) {
        if (!waiting && IsBusy(failure.code)) return;
        // The lock is gone but another error showed up, so the store leaves Waiting by a fresh
        // decision. A store that was not waiting keeps its state until the next attempt.
        if (waiting && !IsBusy(failure.code)) Classify(failure);
        return;
    }
    Adopt(std::move(loaded));
    Enter(PrefsState::Saving, "The preferences store " + filePath + " is " +
                                  (waiting ? "free and was read." : "writable again; progress is saved."));
}

void Prefs::QuarantineAndReopen(const std::string& reason) {
    // The connection has to go before the files are renamed under it.
    Close();
    std::string target = filePath + ".damaged-" + Timestamp();
    for (int n = 1; fs::exists(target); ++n)
        target = filePath + ".damaged-" + Timestamp() + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(filePath, target, ec);
    // The log and shared-memory file belong to the damaged store by name. Left behind, they would
    // be taken for those of the new file.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignore;
        if (fs::exists(filePath + suffix)) fs::rename(filePath + suffix, target + suffix, ignore);
    }
    values.clear();
    changeVersion = NextVersion();
    if (ec) {
        Enter(PrefsState::Unavailable, "The preferences store " + filePath + " is damaged (" + reason +
                                           ") and could not be moved aside (" + ec.message() +
                                           "); the game is played without saving.");
        return;
    }
    movedAside = target;
    Log::Error("The preferences store " + filePath + " is damaged (" + reason + "); it was moved to " +
               target + " and the game starts with an empty store.");
    Values fresh;
    const Failure failure = OpenWritable(2000, fresh);
    if (failure.code == SQLITE_OK) {
        // Set without Enter, since the loss was logged above. The fresh rows need no adopting
        // because the new table is empty.
        currentState = PrefsState::Saving;
        return;
    }
    Enter(PrefsState::Unavailable, "Could not create a new preferences store at " + filePath + " (" +
                                       Describe(failure.code, failure.message) +
                                       "); the game is played without saving.");
}

// The type must match exactly and is not converted: after SetInt("n", 3), GetFloat("n", 1) gives
// 1. The other getters follow the same rule.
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

// Avoids the copy GetString makes. The pointer leads into the store's own value, so it must not be
// kept across a change, a deletion or a reload. Null means absent or not a string.
const std::string* Prefs::FindString(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
}

void Prefs::Set(std::string_view key, Value value) {
    auto it = values.find(key);
    if (it != values.end()) {
        // An equal value of the same type causes no write and no new version. The integer 1 and
        // the float 1 are different values, so a change of type is stored.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        values.emplace(std::string(key), std::move(value));
    }
    dirty.emplace(key);
    changeVersion = NextVersion();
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
    // Relies on PrefType listing its types in the order of the alternatives of Value.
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
    // The key stays noted after its value is gone; Save takes a dirty key without a value as a row
    // to delete.
    dirty.emplace(key);
    changeVersion = NextVersion();
}

void Prefs::DeleteAll() {
    values.clear();
    // Earlier changes need no writing once the table is emptied. Keys set afterwards become dirty
    // again, and Save writes them after its DELETE.
    dirty.clear();
    clearAll = true;
    changeVersion = NextVersion();
}

// Writes the pending changes in one transaction, so the file holds all of them or none. It returns
// early when there is nothing to write, which makes calling it each frame cheap.
void Prefs::Save() {
    if (db == nullptr && (currentState == PrefsState::Waiting || currentState == PrefsState::NotSaving))
        Retry();
    if (db == nullptr || (dirty.empty() && !clearAll)) return;
    // After a failed save the next try waits a little, so that a full disk costs no time every frame.
    if (!lastSaveError.empty() && Clock::now() < nextRetry) return;
    std::string error;
    int code = SQLITE_OK;
    // IMMEDIATE takes the write lock at once, so a lock held by another program shows up here and
    // not halfway through the changes.
    bool ok = Exec(db, "BEGIN IMMEDIATE;", &error);
    if (ok && clearAll) ok = Exec(db, "DELETE FROM prefs;", &error);
    // Both start as null because a failed step skips the preparing, and sqlite3_finalize accepts
    // null.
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
        // A statement that has been stepped must be reset before new values can be bound; on a
        // fresh one this does nothing.
        sqlite3_reset(stmt);
        // SQLITE_STATIC makes SQLite use the text in place. That holds because neither dirty nor
        // values changes before the step below.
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
    if (!ok) {
        // Taken before finalizing and rolling back, which could replace the connection's last
        // error.
        code = sqlite3_extended_errcode(db);
        if (error.empty()) error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    // The notes are dropped only after the commit; on any failure they remain and the next attempt
    // writes the same changes again.
    if (ok && Exec(db, "COMMIT;", &error)) {
        dirty.clear();
        clearAll = false;
        if (!lastSaveError.empty() || currentState == PrefsState::NotSaving) {
            lastSaveError.clear();
            Enter(PrefsState::Saving, "The preferences store " + filePath + " is saved again.");
        }
        return;
    }
    // Still SQLITE_OK here when the commit itself failed, since the block above was skipped then.
    if (code == SQLITE_OK) code = sqlite3_extended_errcode(db);
    Exec(db, "ROLLBACK;");
    nextRetry = Clock::now() + std::chrono::seconds(1);
    // The same error on each attempt is logged once. A non-empty lastSaveError also makes the
    // attempts wait for nextRetry and keeps EndFrame from checkpointing.
    if (error == lastSaveError) return;
    lastSaveError = error;
    // A lock is expected to pass, so the state stays as it is and no fault is counted.
    if (IsBusy(code)) {
        Log::Error("Saving the preferences failed: " + error + "; trying again.");
    } else if (Primary(code) == SQLITE_READONLY) {
        Enter(PrefsState::ReadOnly,
              "Saving the preferences failed: " + error + "; the game is played without saving from now on.");
    } else {
        Enter(PrefsState::NotSaving, "Saving the preferences failed: " + error +
                                         "; progress is kept in memory until the disk accepts it again.");
    }
}

void Prefs::Checkpoint() {
    if (db == nullptr) return;
    // Set before the attempt, so a failing checkpoint also waits three minutes for its next turn.
    nextCheckpoint = Clock::now() + std::chrono::minutes(3);
    std::string error;
    // TRUNCATE leaves an empty log, so that the main file alone holds the progress.
    if (!Exec(db, "PRAGMA wal_checkpoint(TRUNCATE);", &error))
        Log::Warning("Checkpointing the preferences store failed: " + error);
}

void Prefs::EndFrame() {
    Save();
    if (db != nullptr && lastSaveError.empty()) {
        // The zero time means that no checkpoint is planned yet; the first good frame only sets
        // the deadline.
        if (nextCheckpoint == Clock::time_point{})
            nextCheckpoint = Clock::now() + std::chrono::minutes(3);
        else if (Clock::now() >= nextCheckpoint)
            Checkpoint();
    }
}

void Prefs::OnQuit() {
    // Saving first puts the last changes into the log, and the checkpoint then moves them into the
    // main file.
    Save();
    Checkpoint();
}

}  // namespace eng
