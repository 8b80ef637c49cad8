#pragma once
// The preferences store: integers, floats and texts by key, all kept in memory and written to an
// SQLite database (WAL journal) at the end of every frame that changed something, in one
// transaction. A crash loses at most the last frame and never corrupts the file. Only a file that
// SQLite calls not a database or corrupt is moved aside and replaced by an empty store; a store that
// is busy, read-only, on a full disk or not a file at all is never touched (see PrefsState).
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Subsystem.h"

struct sqlite3;

namespace eng {

enum class PrefType { Int, Float, String };

enum class PrefsState {
    InMemory,  // no file was asked for
    Saving,    // read from and written to the file
    // Another program holds the file: nothing is read or written yet; each frame tries again and the
    // game waits (ready() is false) until the file is read.
    Waiting,
    ReadOnly,  // read, but the file or its folder cannot be written: changes live for this run only
    // The disk refuses writes (full, I/O errors): changes stay in memory and are written as soon as it
    // accepts them again.
    NotSaving,
    Unavailable,  // the path is a folder or another non-file, or cannot be opened: left alone
};

class Prefs final : public Subsystem {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    // An empty path keeps the store in memory only.
    explicit Prefs(std::string path);
    ~Prefs() override;
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // The store of the current runtime (the one the engine set up).
    static Prefs& Instance();

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, const std::string& defaultValue = {}) const;
    // The stored text itself (no copy), valid until the store changes; null when absent or not a text.
    const std::string* FindString(std::string_view key) const;
    // Changes whenever any value changes, and differs between stores: a reader that caches something
    // derived from a value compares this first.
    std::uint64_t version() const { return changeVersion; }
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    bool HasKey(std::string_view key) const;
    std::optional<PrefType> TypeOf(std::string_view key) const;
    std::optional<Value> Get(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes pending changes now.
    void Save();

    const std::string& path() const { return filePath; }
    // Where the damaged file was moved, if the store had to start empty.
    const std::string& quarantinedPath() const { return movedAside; }
    PrefsState state() const { return currentState; }
    // False while the store waits for another program to let go of its file.
    bool ready() const { return currentState != PrefsState::Waiting; }
    // Counts the times the store stopped being able to save (read-only, disk refusing writes,
    // unavailable), so that the game tells the player once per fault.
    int faultCount() const { return faults; }
    // Tries a waiting or refused store again now instead of at the next retry time.
    void RetryNow() { nextRetry = {}; }
    // Moves the write-ahead log into the main file (a calm moment: leaving a job, quitting); also done
    // every few minutes by EndFrame.
    void Checkpoint();
    std::size_t size() const { return values.size(); }
    const std::map<std::string, Value, std::less<>>& all() const { return values; }

    void EndFrame() override;
    void OnQuit() override;

private:
    using Clock = std::chrono::steady_clock;
    using Values = std::map<std::string, Value, std::less<>>;
    struct Failure {
        int code = 0;  // SQLite's extended result code; 0: none
        std::string message;
    };

    Failure OpenWritable(int busyMilliseconds, Values& loaded);
    Failure LoadReadOnly(Values& loaded);
    static Failure Load(sqlite3* connection, Values& loaded);
    void Close();
    void Classify(const Failure& failure);
    void Retry();
    void Adopt(Values loaded);
    void Enter(PrefsState state, const std::string& logLine);
    void QuarantineAndReopen(const std::string& reason);
    void Set(std::string_view key, Value value);

    std::string filePath;
    std::string movedAside;
    sqlite3* db = nullptr;
    Values values;
    std::set<std::string, std::less<>> dirty;
    bool clearAll = false;
    PrefsState currentState = PrefsState::InMemory;
    int faults = 0;
    std::string lastSaveError;  // logged once, until a save succeeds
    Clock::time_point nextRetry{};
    Clock::time_point nextCheckpoint{};
    std::uint64_t changeVersion;
};

// The default location of the store: $XDG_DATA_HOME/repairshop/prefs.db (or ~/.local/share/...).
std::string DefaultPrefsPath();
std::string UserDataFolder();

}  // namespace eng
