/*
 * Looks up texts for code that writes them itself, asking the translations manager afresh on each
 * call so that a change of language shows in the next answer.
 */
#include "game/localization/TranslationsHelper.h"

#include "game/core/FindManager.h"
#include "game/core/Manager.h"
#include "game/localization/TranslationsManager.h"

namespace Common::Localization {

std::string TranslationsHelper::Text(const std::string& key, const std::string& defaultText) {
    auto* translations = Common::Managers::FindManager<Common::Managers::TranslationsManager>();
    return translations != nullptr ? translations->GetText(key, defaultText) : defaultText;
}

std::map<int, std::string> TranslationsHelper::GetAllTranslationsAndIndicesWithKey(const KeyForIndex& key) {
    std::map<int, std::string> out;
    auto* translations = Common::Managers::Manager::Get<Common::Managers::TranslationsManager>();
    if (translations == nullptr) return out;
    // A gap ends the series: with texts at 0, 1 and 3 the result holds 0 and 1. The key must
    // change with the index, as one that keeps naming an existing text would never end the loop.
    for (int i = 0;; ++i) {
        std::string text = translations->GetText(key(i));
        if (text.empty()) break;
        out.emplace(i, std::move(text));
    }
    return out;
}

std::vector<std::string> TranslationsHelper::GetAllTranslationsWithKey(const KeyForIndex& key) {
    std::vector<std::string> out;
    // The map runs in ascending order from 0 without gaps, so a text's position in the vector
    // equals its index.
    for (auto& [index, text] : GetAllTranslationsAndIndicesWithKey(key)) out.push_back(std::move(text));
    return out;
}

}  // namespace Common::Localization
