#pragma once
// Texts looked up by code that writes them itself, and numbered series of texts ("jobs.goodjob.0",
// "jobs.goodjob.1", ...): collected from index 0 up to the first index whose text is missing or empty.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Common::Localization {

class TranslationsHelper {
public:
    using KeyForIndex = std::function<std::string(int)>;
    // The key's text in the current language; the default text without a translation, or where no
    // translations manager runs (a screen in a test, a template on its own).
    static std::string Text(const std::string& key, const std::string& defaultText);
    static std::vector<std::string> GetAllTranslationsWithKey(const KeyForIndex& key);
    static std::map<int, std::string> GetAllTranslationsAndIndicesWithKey(const KeyForIndex& key);
};

}  // namespace Common::Localization
