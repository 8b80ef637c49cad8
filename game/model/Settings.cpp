/*
 * Looks values up in four separate typed maps, so a key stored as an integer is not found by the
 * float, text or boolean getters. The getters with one argument go through Require and throw on a
 * missing key, while those with a default return it instead. HasKey and DeleteKey go through the
 * four maps, because one key may sit in several of them.
 */
#include "game/model/Settings.h"

#include "game/model/KeyNotFoundException.h"
#include "game/model/NumberFormat.h"

namespace Common::Model {

namespace {
// Gives a reference to the stored value, so the result of the throwing GetString must not be used
// after its entry is erased.
template <class V>
const V& Require(const OrderedMap<V>& map, const std::string& key) {
    if (const V* v = map.Find(key)) return *v;
    throw KeyNotFoundException(key);
}
}  // namespace

const std::string& Settings::GetString(const std::string& key) const {
    return Require(strings, key);
}
std::int32_t Settings::GetInt(const std::string& key) const {
    return Require(ints, key);
}
float Settings::GetFloat(const std::string& key) const {
    return Require(floats, key);
}
bool Settings::GetBool(const std::string& key) const {
    return Require(bools, key);
}

// Returns a copy, since a reference to defaultValue could outlive a temporary passed by the
// caller.
std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
    const std::string* v = strings.Find(key);
    return v ? *v : defaultValue;
}
std::int32_t Settings::GetInt(const std::string& key, std::int32_t defaultValue) const {
    const std::int32_t* v = ints.Find(key);
    return v ? *v : defaultValue;
}
float Settings::GetFloat(const std::string& key, float defaultValue) const {
    const float* v = floats.Find(key);
    return v ? *v : defaultValue;
}
bool Settings::GetBool(const std::string& key, bool defaultValue) const {
    const bool* v = bools.Find(key);
    return v ? *v : defaultValue;
}

bool Settings::HasKey(const std::string& key) const {
    return HasString(key) || HasInt(key) || HasFloat(key) || HasBool(key);
}

void Settings::DeleteKey(const std::string& key) {
    strings.Erase(key);
    ints.Erase(key);
    floats.Erase(key);
    bools.Erase(key);
}

void Settings::ClearAll() {
    strings.Clear();
    ints.Clear();
    floats.Clear();
    bools.Clear();
}

// A key held in two maps gives two lines.
std::string Settings::ToString() const {
    std::string out;
    for (auto& [k, v] : strings) out += k + " : " + v + "\n";
    for (auto& [k, v] : ints) out += k + " : " + std::to_string(v) + "\n";
    for (auto& [k, v] : floats) out += k + " : " + NumberFormat::FormatFloat(v) + "\n";
    for (auto& [k, v] : bools) out += k + " : " + (v ? "True" : "False") + "\n";
    return out;
}

}  // namespace Common::Model
