#pragma once
// The schema of one model: every declared key with its value type, and a Settings of the defaults.
// Model modules fill it; SafeModel makes the model from it.
#include <cstdint>
#include <string>

#include "game/model/OrderedMap.h"
#include "game/model/Settings.h"
#include "game/model/ValueType.h"

namespace Common::Model {

class ModelDescription {
public:
    // The identifier is the version's decimal text ("1").
    explicit ModelDescription(int version);
    explicit ModelDescription(std::string uniqueIdentifier);

    void AddDescription(const std::string& key, const std::string& defaultValue);
    void AddDescription(const std::string& key, const char* defaultValue);
    void AddDescription(const std::string& key, std::int32_t defaultValue);
    void AddDescription(const std::string& key, float defaultValue);
    void AddDescription(const std::string& key, bool defaultValue);

    const std::string& GetIdentifier() const { return identifier; }
    // In declaration order; a key declared again keeps its first position.
    const OrderedMap<ValueType>& GetKeysAndTypes() const { return keysToTypes; }
    Settings& GetDefaultSettings() { return defaultSettings; }
    const Settings& GetDefaultSettings() const { return defaultSettings; }

private:
    std::string identifier;
    OrderedMap<ValueType> keysToTypes;
    Settings defaultSettings;
};

}  // namespace Common::Model
