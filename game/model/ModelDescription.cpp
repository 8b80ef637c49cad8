/*
 * Records a key's type and its default value together, so that the type table and the default
 * settings list the same keys. The overload chosen by the default's C++ type decides the declared
 * type.
 */
#include "game/model/ModelDescription.h"

namespace Common::Model {

ModelDescription::ModelDescription(int version) : identifier(std::to_string(version)) {}
ModelDescription::ModelDescription(std::string uniqueIdentifier) : identifier(std::move(uniqueIdentifier)) {}

void ModelDescription::AddDescription(const std::string& key, const std::string& defaultValue) {
    keysToTypes.Set(key, ValueType::TEXT);
    defaultSettings.SetString(key, defaultValue);
}
// Without this overload a literal would convert to bool rather than std::string, and the key would
// be declared BOOL. The pointer must not be null.
void ModelDescription::AddDescription(const std::string& key, const char* defaultValue) {
    AddDescription(key, std::string(defaultValue));
}
void ModelDescription::AddDescription(const std::string& key, std::int32_t defaultValue) {
    keysToTypes.Set(key, ValueType::INT);
    defaultSettings.SetInt(key, defaultValue);
}
void ModelDescription::AddDescription(const std::string& key, float defaultValue) {
    keysToTypes.Set(key, ValueType::FLOAT);
    defaultSettings.SetFloat(key, defaultValue);
}
void ModelDescription::AddDescription(const std::string& key, bool defaultValue) {
    keysToTypes.Set(key, ValueType::BOOL);
    defaultSettings.SetBool(key, defaultValue);
}

}  // namespace Common::Model
