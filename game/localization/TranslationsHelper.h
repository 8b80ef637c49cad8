#pragma once
// Numbered series of texts ("jobs.goodjob.0", "jobs.goodjob.1", ...): collected from index 0 up to the
// first index whose text is missing or empty.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Common::Localization {

class TranslationsHelper {
public:
    using KeyForIndex = std::function<std::string(int)>;
    static std::vector<std::string> GetAllTranslationsWithKey(const KeyForIndex& key);
    static std::map<int, std::string> GetAllTranslationsAndIndicesWithKey(const KeyForIndex& key);
};

}  // namespace Common::Localization
