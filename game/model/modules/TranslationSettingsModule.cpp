/*
 * Describes the language list as one text setting and splits it anew on each request, keeping the
 * order of the setting.
 */
#include "game/model/modules/TranslationSettingsModule.h"

namespace Common::Managers {

void TranslationSettingsModule::FillModelDescription(Common::Model::ModelDescription& d) {
    d.AddDescription(keyAvailableLanguages(), "english;polish");
}

std::vector<std::string> TranslationSettingsModule::GetAvailableLanguages() const {
    std::vector<std::string> out;
    const std::string& all = settings().GetString(keyAvailableLanguages());
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = all.find(';', start);
        // For "english;polish" the first round takes 7 characters from 0 and the second takes the
        // rest from 8. Empty pieces are kept, so an empty setting yields one empty name, not an
        // empty list.
        out.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

}  // namespace Common::Managers
