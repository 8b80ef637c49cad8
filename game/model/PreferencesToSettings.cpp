/*
 * Rebuilds a model's Settings from the stored preferences, with the description as the list of
 * what to read. The short overloads pass the shared preferences to the ones that do the work. Ask
 * HasSavedModelDataFor first: Load itself doesn't check the marker.
 */
#include "game/model/PreferencesToSettings.h"

#include "engine/platform/Prefs.h"

namespace Common::Model {

bool PreferencesToSettings::HasSavedModelDataFor(const ModelDescription& description) {
    return HasSavedModelDataFor(eng::Prefs::Instance(), description);
}

Settings PreferencesToSettings::Load(const ModelDescription& description) {
    return Load(eng::Prefs::Instance(), description);
}

bool PreferencesToSettings::HasSavedModelDataFor(const eng::Prefs& prefs,
                                                 const ModelDescription& description) {
    // The marker belongs to one identifier, so data saved under "1" doesn't count for a
    // description with identifier "2".
    return prefs.GetInt(HAS_SAVED_MODEL_PREFIX + description.GetIdentifier(), 0) != 0;
}

Settings PreferencesToSettings::Load(const eng::Prefs& prefs, const ModelDescription& description) {
    Settings settings;
    for (auto& [key, type] : description.GetKeysAndTypes()) {
        switch (type) {
            case ValueType::TEXT:
                // A missing entry gives an empty text, zero or false, not the description's
                // default.
                settings.SetString(key, prefs.GetString(STRING_PREFIX + key, ""));
                break;
            case ValueType::INT:
                settings.SetInt(key, prefs.GetInt(INT_PREFIX + key, 0));
                break;
            case ValueType::FLOAT:
                settings.SetFloat(key, prefs.GetFloat(FLOAT_PREFIX + key, 0.0f));
                break;
            case ValueType::BOOL:
                // Booleans are read as integers, and a nonzero one counts as true.
                settings.SetBool(key, prefs.GetInt(BOOL_PREFIX + key, 0) != 0);
                break;
        }
    }
    return settings;
}

}  // namespace Common::Model
