#pragma once
// The preferences store: integers, floats and texts by key, all kept in memory and written to an
// SQLite database (WAL journal) at the end of every frame that changed something, in one
// transaction. A crash loses at most the last frame and never corrupts the file. A file that is not
// a readable store is logged, moved aside under a new name and replaced by an empty store.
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
    std::size_t size() const { return values.size(); }
    const std::map<std::string, Value, std::less<>>& all() const { return values; }

    void EndFrame() override { Save(); }
    void OnQuit() override { Save(); }

private:
    bool Open();
    bool Load();
    void Close();
    void QuarantineAndReopen(const std::string& reason);
    void Set(std::string_view key, Value value);

    std::string filePath;
    std::string movedAside;
    sqlite3* db = nullptr;
    std::map<std::string, Value, std::less<>> values;
    std::set<std::string, std::less<>> dirty;
    bool clearAll = false;
};

// The default location of the store: $XDG_DATA_HOME/repairshop/prefs.db (or ~/.local/share/...).
std::string DefaultPrefsPath();
std::string UserDataFolder();

}  // namespace eng
