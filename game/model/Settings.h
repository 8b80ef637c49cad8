#pragma once
// The typed key-value container every tunable value is read from: four independent maps (text,
// 32-bit integer, 32-bit float, boolean). All model modules share one instance of the model's Settings.
#include <cstdint>
#include <string>

#include "game/model/OrderedMap.h"

namespace Common::Model {

class Settings {
public:
    bool HasString(const std::string& key) const { return strings.Contains(key); }
    bool HasInt(const std::string& key) const { return ints.Contains(key); }
    bool HasFloat(const std::string& key) const { return floats.Contains(key); }
    bool HasBool(const std::string& key) const { return bools.Contains(key); }

    void SetString(const std::string& key, std::string value) { strings.Set(key, std::move(value)); }
    void SetInt(const std::string& key, std::int32_t value) { ints.Set(key, value); }
    void SetFloat(const std::string& key, float value) { floats.Set(key, value); }
    void SetBool(const std::string& key, bool value) { bools.Set(key, value); }

    // Raise KeyNotFoundException when the key is not in that map.
    const std::string& GetString(const std::string& key) const;
    std::int32_t GetInt(const std::string& key) const;
    float GetFloat(const std::string& key) const;
    bool GetBool(const std::string& key) const;

    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    bool GetBool(const std::string& key, bool defaultValue) const;

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void ClearAll();

    const OrderedMap<std::string>& GetStrings() const { return strings; }
    const OrderedMap<std::int32_t>& GetInts() const { return ints; }
    const OrderedMap<float>& GetFloats() const { return floats; }
    const OrderedMap<bool>& GetBools() const { return bools; }

    Settings ShallowCopy() const { return *this; }
    // One "key : value" line per pair, texts first, then integers, floats and booleans; for logs.
    std::string ToString() const;

private:
    OrderedMap<std::string> strings;
    OrderedMap<std::int32_t> ints;
    OrderedMap<float> floats;
    OrderedMap<bool> bools;
};

}  // namespace Common::Model
