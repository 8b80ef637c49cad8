#pragma once
// Reads a stored copy of a model from the preferences store: a flag entry per model identifier and one
// prefixed entry per key ("int.prefix." + key, ...). Only declared keys are read.
#include "game/model/ModelDescription.h"
#include "game/model/Settings.h"

namespace eng {
class Prefs;
}

namespace Common::Model {

class PreferencesToSettings {
public:
    static constexpr const char* HAS_SAVED_MODEL_PREFIX = "has.saved.model.for.";
    static constexpr const char* STRING_PREFIX = "string.prefix.";
    static constexpr const char* INT_PREFIX = "int.prefix.";
    static constexpr const char* FLOAT_PREFIX = "float.prefix.";
    static constexpr const char* BOOL_PREFIX = "bool.prefix.";

    // These use the running engine's store.
    static bool HasSavedModelDataFor(const ModelDescription& description);
    static Settings Load(const ModelDescription& description);

    static bool HasSavedModelDataFor(const eng::Prefs& prefs, const ModelDescription& description);
    static Settings Load(const eng::Prefs& prefs, const ModelDescription& description);
};

}  // namespace Common::Model
