/*
 * Derives a translation key from a display name and looks it up, with the name itself as the
 * fallback text.
 */
#include "game/localization/NameTranslations.h"

#include "game/core/Manager.h"
#include "game/localization/StringTransformations.h"
#include "game/localization/TranslationsManager.h"

namespace NameTranslations {

namespace {
bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
}  // namespace

std::string CustomNameToKey(const std::string& name) {
    const std::string lower = Common::Localization::StringTransformations::ToLower(name);
    std::string key;
    key.reserve(lower.size());
    // The index advances inside the body, by a whole run of white space or by one byte. A run at
    // either end also becomes a dot: " Oil  Filter" gives ".oil.filter".
    for (std::size_t i = 0; i < lower.size();) {
        if (IsWhiteSpace(lower[i])) {
            key += '.';
            while (i < lower.size() && IsWhiteSpace(lower[i])) ++i;
        } else {
            key += lower[i++];
        }
    }
    return key;
}

std::string GetCustomNameFromTranslations(const std::string& name) {
    auto* translations = Common::Managers::Manager::Get<Common::Managers::TranslationsManager>();
    // Without a translations manager the name comes back unchanged.
    return translations ? translations->GetText(CustomNameToKey(name), name) : name;
}

}  // namespace NameTranslations
