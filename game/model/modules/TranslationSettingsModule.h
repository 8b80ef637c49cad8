#pragma once
// The languages offered for translation, separated by ";". The game's model manager does not build it.
#include <string>
#include <vector>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class TranslationSettingsModule : public ModelModule {
public:
    static std::string keyAvailableLanguages() { return "available.languages"; }

    void FillModelDescription(Common::Model::ModelDescription& descriptions) override;
    void OnModelDownloaded() override {}

    std::vector<std::string> GetAvailableLanguages() const;
};

}  // namespace Common::Managers
