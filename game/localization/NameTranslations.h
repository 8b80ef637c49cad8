#pragma once
// Names shown to the player (part names, custom names) looked up in the translations by a key made
// from the name itself, the name being its own default.
#include <string>
#include <vector>

#include "game/localization/TranslationsHelper.h"

namespace NameTranslations {

// Lower case, every run of white space turned into one "." ("Front Brake Disc" -> "front.brake.disc").
std::string CustomNameToKey(const std::string& name);
std::string GetCustomNameFromTranslations(const std::string& name);
// Any part record with a `Name`.
template <class TPart>
std::string GetPartNameFromTranslations(const TPart& part) {
    return GetCustomNameFromTranslations(part.Name);
}
inline std::vector<std::string> GetAllTranslationsWithKey(
    const Common::Localization::TranslationsHelper::KeyForIndex& key) {
    return Common::Localization::TranslationsHelper::GetAllTranslationsWithKey(key);
}

}  // namespace NameTranslations
